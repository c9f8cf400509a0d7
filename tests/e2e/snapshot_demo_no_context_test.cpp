// The demo's pictures need a drawing context: without one the demo says so before it plays.
#include "tests/e2e/program_fixture.h"

#include <algorithm>

namespace e2e {
namespace {

// No GL driver to be found (the EGL vendor list points at nothing).
TEST_F(PlayScript, WithNoDrawingContextTheDemosPicturesSaySoBeforeTheDemoPlays) {
    const fs::path pictures = dir / "pictures";
    const ProgramRun r = run("demo --quiet --data-dir " + data().string() + " --snapshots " + pictures.string(),
                             "__EGL_VENDOR_LIBRARY_FILENAMES=" + (dir / "none.json").string());
    EXPECT_EQ(r.exitCode, 1) << r.output << r.errors;
    EXPECT_EQ(r.errors.find("offroad: cannot draw: "), 0u) << r.errors;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    EXPECT_EQ(r.output, "");  // not one step played
    EXPECT_FALSE(fs::exists(pictures));
    EXPECT_FALSE(fs::exists(data()));
}

// A directory for the pictures that cannot be made is a failure to run, not a wrong argument.
TEST_F(PlayScript, APicturesDirectoryThatCannotBeMadeExitsOneBeforeTheDemoPlays) {
    std::ofstream(dir / "a-file") << "in the way";
    const ProgramRun r = run("demo --quiet --snapshots " + (dir / "a-file" / "pictures").string());
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    EXPECT_NE(r.errors.find("cannot make the directory for the pictures"), std::string::npos) << r.errors;
    EXPECT_EQ(r.output.find("==="), std::string::npos);
}

}  // namespace
}  // namespace e2e
