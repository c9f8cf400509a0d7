// `offroad --help` says which command takes which option, lists every play command and names
// the font setting.
#include "tests/e2e/program_fixture.h"

namespace e2e {
namespace {

TEST_F(PlayScript, TheHelpNamesTheSnapshotCommandTheFontSettingAndWhichCommandsTakeWhichClock) {
    const ProgramRun r = run("--help");
    ASSERT_EQ(r.exitCode, 0);
    findInOrder(r.output, {"clock, snapshot, relaunch, quit", "snapshot FILE [W H]", "run, play and demo also: --realtime",
                           "--frame-clock", "OFFROAD_FONT"});
    EXPECT_EQ(r.output.find("window and demo also take: --data-dir DIR  --realtime"), std::string::npos);
}

}  // namespace
}  // namespace e2e
