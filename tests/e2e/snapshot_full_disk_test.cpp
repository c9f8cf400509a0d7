// A picture that does not reach the disk whole is a failed snapshot, with the file and the reason.
#include "tests/e2e/program_fixture.h"

namespace e2e {
namespace {

TEST_F(PlayScript, ASnapshotOntoAFullDiskFailsNamingTheFileAndTheReason) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const fs::path good = dir / "good.png";
    const ProgramRun r = play("", "snapshot /dev/full 64 36\nsnapshot " + good.string() + " 64 36\nstate\n");
    EXPECT_EQ(r.exitCode, 3) << r.output << r.errors;
    findInOrder(r.output, {"! snapshot: cannot write /dev/full (", "No space left on device)", "good.png (64x36)", "coins:"});
    EXPECT_EQ(r.output.find("snapshot: /dev/full (64x36)"), std::string::npos) << r.output;
    EXPECT_EQ(pngSize(good), std::make_pair(64u, 36u));
    EXPECT_TRUE(fs::exists("/dev/full"));  // still the device, never replaced by a file
    EXPECT_FALSE(fs::is_regular_file("/dev/full"));
}

}  // namespace
}  // namespace e2e
