// A newcomer's story mission 1 in the window, with the mouse alone: from the menu through the
// first play's lessons and the friend's call, into the car and the mud, the hook clicked on its
// post and the rope on the rock, to the result screen. Unpaced: the same frames, sooner.
#include "tests/e2e/program_fixture.h"

namespace e2e {
namespace {

// Window pixels from the top left of the 1280x720 window (two thirds of the virtual screen).
const char* kMissionOneWithTheMouse = R"(wait 1
click ModeButton
wait 0.5
click StoryModeButton
wait 0.5
click MissionButton1
click StartMissionButton
wait 8
mouse-drag JoyStick 0 -40 0.5    # the joystick lesson
mouse-drag LookArea -133 0 0.1   # the look lesson: left, then right
mouse-drag LookArea 133 0 0.1
wait 1
click PunchButtonChar            # the on-foot buttons, each with its hint
wait 0.5
click JumpButtonChar
wait 0.5
click SitButtonChar
wait 0.5
click SprintButtonChar
wait 1.6
mouse-drag CallIcon 40 0 0.1     # the friend's call
wait 18
mouse-drag JoyStick 70 -35 1.9   # to the driver's door
wait 0.5
click EnterButton
wait 6.5
mouse-drag RaceBtnJeep 0 0 2     # straight into the mud pit
wait 6
click WinchBtn_Throw
wait 0.5
click WinchObjFirstTime          # the hook post, where the camera shows it
wait 0.5
mouse-drag RaceBtnJeep 0 0 8     # winched out towards the post
click FourWheelsBtn
mouse-drag RaceBtnJeep 0 0 5
wait 3
click skipButtonStoneArea        # the stone area's fly-over
wait 1
mouse-drag RaceBtnJeep 0 0 3     # on to the rock
wait 2
click Rock
wait 0.5
mouse-drag BreakBtnJeep 0 0 12   # the pull: the bar fills, then the rock moves
wait 12
mouse-drag RaceBtnJeep 0 0 3     # the friend to his house
wait 15
screen
close
)";

TEST_F(PlayScript, ANewcomerPlaysStoryMissionOneWithTheMouseInTheWindow) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
#if defined(__SANITIZE_ADDRESS__)
    // Some 7,600 drawn frames take longer than a test may under the sanitizers; the mission's
    // game is checked there by the headless mission test, the window by the shorter ones.
    GTEST_SKIP() << "too slow under the sanitizers";
#endif
    const ProgramRun r = run("window --quiet --unpaced --data-dir " + data().string() + " --script " +
                                 writeScript(kMissionOneWithTheMouse).string(),
                             onVirtualDisplay());
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;  // every click found what it was meant for
    findInOrder(r.output, {"> click WinchObjFirstTime", "> click Rock", "MissionCompleted_Panel", "rewardText: \"500\"", "> close"});
    engine::Log log;
    auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
    EXPECT_EQ(store->getInt("StoryModeMission", 0), 1);
    EXPECT_EQ(store->getInt("StonePullBtn", 0), 1);
}

}  // namespace
}  // namespace e2e
