// A snapshot taken in the window draws off screen and gives the window its own context back: the
// frames after it, and a relaunch's renderer, draw in the window's context, not the picture's.
#include "tests/e2e/program_fixture.h"

namespace e2e {
namespace {

TEST_F(PlayScript, SnapshotsInTheWindowAcrossARelaunchLeaveItDrawingWithNoComplaint) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path first = dir / "first.png", second = dir / "second.png";
    const fs::path script = writeScript("wait 1\nsnapshot " + first.string() + " 64 36\nrelaunch\nwait 1\nsnapshot " +
                                        second.string() + " 64 36\nwait 0.5\nclose\n");
    const ProgramRun r = run("window --unpaced --data-dir " + data().string() + " --script " + script.string(),
                             onVirtualDisplay());
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
    findInOrder(r.output, {"snapshot: ", "first.png (64x36)", "started again (launch 2)", "second.png (64x36)", "> close"});
    for (const std::string* stream : {&r.output, &r.errors}) {
        EXPECT_EQ(stream->find("[error]"), std::string::npos) << *stream;
        EXPECT_EQ(stream->find("[warning]"), std::string::npos) << *stream;
    }
    EXPECT_EQ(pngSize(first), std::make_pair(64u, 36u));
    EXPECT_EQ(pngSize(second), std::make_pair(64u, 36u));
}

}  // namespace
}  // namespace e2e
