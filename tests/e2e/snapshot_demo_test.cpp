// `demo --snapshots DIR`: a picture at the end of every step, named by the step, and the demo's
// transcript otherwise as it is without them.
#include "tests/e2e/program_fixture.h"

#include <cstdint>
#include <sstream>

namespace e2e {
namespace {

std::string withoutPictureLines(const std::string& out) {
    std::istringstream in(out);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("picture: ") && !line.starts_with("> picture ")) kept += line + "\n";
    }
    return kept;
}

TEST_F(PlayScript, TheDemoWritesAPictureAtTheEndOfEveryStepIntoADirectoryItMakes) {
    const fs::path pictures = dir / "made" / "pictures";
    const ProgramRun with = run("demo --quiet --snapshots " + pictures.string() + " --snapshot-size 160x90");
    ASSERT_EQ(with.exitCode, 0) << with.output << with.errors;
    const char* names[] = {"01-the-menu.png",        "02-story-mission-1.png", "03-story-mission-2.png",
                           "04-story-mission-3.png", "05-story-mission-4.png", "06-the-open-world.png",
                           "07-the-garage.png",      "08-a-drive-in-the-bought-car.png",
                           // and one at each picture point in the steps
                           "menu.png", "garage.png", "drive.png", "winch.png", "call.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(pngSize(pictures / name), std::make_pair(160u, 90u));
        EXPECT_NE(with.output.find("picture: " + (pictures / name).string() + "\n"), std::string::npos);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 13);

    const ProgramRun without = run("demo --quiet");
    ASSERT_EQ(without.exitCode, 0) << without.errors;
    EXPECT_EQ(without.output.find("picture: "), std::string::npos);
    EXPECT_EQ(without.output.find("picture "), std::string::npos);  // its points are not even echoed
    EXPECT_EQ(withoutPictureLines(with.output), without.output);
}

TEST_F(PlayScript, TheDemosPictureOptionsRefuseWhatTheyCannotUse) {
    std::ofstream(dir / "a-file") << "in the way";
    struct Case {
        std::string options;
        const char* says;
        int exitCode = 2;  // a wrong argument
    };
    const Case cases[] = {
        // A file there: the directory cannot be made, a failure to run rather than a wrong argument.
        {"--snapshots " + (dir / "a-file").string(), "cannot make the directory for the pictures", 1},
        {"--snapshots " + (dir / "p").string() + " --snapshot-size 160", "--snapshot-size takes WIDTHxHEIGHT"},
        {"--snapshots " + (dir / "p").string() + " --snapshot-size 0x90", "--snapshot-size takes WIDTHxHEIGHT"},
        {"--snapshots " + (dir / "p").string() + " --snapshot-size 9000x90", "--snapshot-size takes WIDTHxHEIGHT"},
        {"--snapshots " + (dir / "p").string() + " --snapshot-size 16x9x1", "--snapshot-size takes WIDTHxHEIGHT"},
        {"--snapshot-size 160x90", "--snapshot-size sizes the pictures of --snapshots DIR"},  // nothing to size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun r = run("demo --quiet " + c.options);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
        EXPECT_EQ(r.output.find("==="), std::string::npos);  // the demo never started
    }
    EXPECT_FALSE(fs::exists(dir / "p"));
}

}  // namespace
}  // namespace e2e
