// The menu through the program: where `play` starts, what `state` says there, the player's way
// to a story mission and back, and the daily reward under a clock a script moves.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;
namespace fs = std::filesystem;

// The options are added to the command line and `says` must appear in the output as one unbroken
// run, newlines included. A closing newline pins the end of a value, so "mission 3\n" would not
// match a mission 31.
struct StartCase {
    const char* name;
    const char* options;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is reported by its name and
// not as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class PlayStart : public PlayScript, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayStart, StartsInTheMenuUnlessAModeOrMissionIsGiven) {
    ProgramRun run = play(GetParam().options, "wait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

// MissionAlone shows that a mission number without a mode is enough to start the story, and
// StoryMode that a mode without a number starts at mission 1.
INSTANTIATE_TEST_SUITE_P(
    Options, PlayStart,
    ::testing::Values(StartCase{"Nothing", "", "scene: Menu\nmenu screen: MainPanel\nunlocked missions: 1 of 4"},
                      StartCase{"MissionAlone", "--mission 3", "scene: Terrain\nmode: story, mission 3\n"},
                      StartCase{"StoryMode", "--mode story", "scene: Terrain\nmode: story, mission 1\n"},
                      StartCase{"OpenWorld", "--mode openworld", "scene: Terrain\nmode: open world\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScript, AFreshProfileGetsTheFirstRunGrantInTheMenu) {
    // Spells out its own command line instead of using play(), whose fresh profile shows 0 coins
    // in the tests below where this one gets 2000. The `this->` is needed because the variable
    // being declared already hides the method of the same name.
    const ProgramRun run = this->run("play --quiet --data-dir " + data().string() + " --script " +
                                     writeScript("wait 1\nstate\nquit\n").string());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("scene: Menu\nmenu screen: MainPanel\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("coins: 2000, xp: 0"), std::string::npos) << run.output;
}

// The list holds the stored progress within 0..4, as the mission list does.
struct ProgressCase {
    // Written to the profile unchecked, so a row can hold a value outside the range the menu
    // shows.
    int stored;
    const char* says;
};

class StoredProgress : public PlayScript, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(StoredProgress, IsShownAsTheMissionListReadsIt) {
    // The program has not run yet, so the profile's directory has to be made before the store can
    // open a file in it.
    fs::create_directories(data());
    {
        engine::Log log;
        // The returned store is a temporary that ends with this statement, before the program
        // starts on the same profile.
        engine::PrefStore::openFile(data() / "prefs.db", log)->setInt("StoryModeMission", GetParam().stored);
    }
    ProgramRun run = play("", "wait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The stored value is clamped to 0..4 and one more mission than completed is open, up to the
    // four there are: 2 gives 3 of 4, 7 counts as 4 and gives 4 of 4, -1 counts as 0 and gives 1
    // of 4.
    EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Values, StoredProgress,
                         ::testing::Values(ProgressCase{0, "unlocked missions: 1 of 4 (0 completed)"},
                                           ProgressCase{2, "unlocked missions: 3 of 4 (2 completed)"},
                                           ProgressCase{4, "unlocked missions: 4 of 4 (4 completed)"},
                                           ProgressCase{7, "unlocked missions: 4 of 4 (4 completed)"},
                                           ProgressCase{-1, "unlocked missions: 1 of 4 (0 completed)"}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -1 becomes "Minus1".
                             const int v = info.param.stored;
                             return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v);
                         });

TEST_F(PlayScript, FromTheMenuToStoryMissionOneAndBackWithTheCoinsUnchanged) {
    // The state straight after StartMissionButton has no wait before it, to catch the loading
    // panel still over the mission list; the one after four seconds finds the mission built.
    ProgramRun run = play("", "wait 1\nstate\n"
                              "tap ModeButton\nstate\ntap StoryModeButton\nstate\n"
                              "tap MissionButton1\ntap StartMissionButton\nstate\nwait 4\nstate\n"
                              "tap PasueButton\ntap PauseMenuButton\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    const std::size_t at = findInOrder(out, {"menu screen: MainPanel\n", "menu screen: ModePanel\n", "menu screen: LevelSelection\n",
                                             "menu screen: LevelSelection, LoadingPanel\n", "scene: Terrain\nmode: story, mission 1\n",
                                             "built: story timer running", "> tap PauseMenuButton", "scene: Menu\nmenu screen: MainPanel\n"});
    ASSERT_NE(at, std::string::npos);
    // Searched from the last match on, so the coins are those shown after the return and not those
    // of the first state.
    EXPECT_NE(out.find("coins: 0, xp: 0", at), std::string::npos) << out;
}

// The profile, the settings and the orbit camera as a player meets them on a fresh profile; the
// choices are there again in the next run.
TEST_F(PlayScript, TheProfileTheSettingsAndTheMenuCameraThroughTheProgram) {
    // The drag takes the sound slider from full to 25%, while the untouched MenuUISlider stays at
    // 100%.
    ProgramRun run = play("", "wait 1\nstate\ntap ProfileButton\nscreen\ntap ProfileBackButton\n"
                              "tap SettingsButton\ntap MenuControls1\ntap SettingsTab2\ndrag MenuSoundSlider -175 0\nscreen\n"
                              "tap SettingsCloseButton\ntouch 200 540 300 0\nwait 2\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    const std::size_t at = findInOrder(out, {"menu camera: heading 140.43, pitch 9.49\n", "DistanceValue: \"0.0\"", "XpFillImage: 0%",
                                             "SettingsTab2Selected: \"SELECTED\"", "MenuSoundSlider: 25%", "MenuUISlider: 100%",
                                             "menu screen: MainPanel\n"});
    // Must stop the test here: a search starting from npos finds nothing, and the check below
    // would then pass without having looked at anything.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(out.find("menu camera: heading 140.43", at), std::string::npos) << "the swipe turned the camera:\n" << out;

    ProgramRun again = play("", "wait 1\ntap SettingsButton\nscreen\nprefs\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    // Settings is opened without a tap on a tab, so the selected second tab comes from the earlier
    // run. The sound slider is expected at 100% here, not at the 25% it was dragged to.
    for (const char* kept : {"SettingsTab2Selected: \"SELECTED\"", "MenuSoundSlider: 100%", "Controls = 1", "panelActive = 2"}) {
        EXPECT_NE(again.output.find(kept), std::string::npos) << kept << " in\n" << again.output;
    }
}

// The first tap pays, the next waits for the day; a day later it pays once more, and a clock set
// back to the start never pays again.
TEST_F(PlayScript, TheDailyRewardPaysOnceADayUnderTheProgramsClock) {
    // Two taps on each side of a one-day move, 1700000000 + 86400 = 1700086400: the coins go 1000,
    // 1000, 2000, 2000, and the stored start is the time of the second payment.
    ProgramRun run = play("--clock 1700000000", "wait 1\ntap RewardButton\nwait 0.2\nstate\ntap RewardButton\nwait 0.2\n"
                                                "state\nclock +86400\ntap RewardButton\nwait 0.2\nstate\n"
                                                "tap RewardButton\nwait 0.2\nstate\nprefs\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    ASSERT_NE(findInOrder(out, {"coins: 1000,", "coins: 1000,", "clock: Unix second 1700086400\n", "coins: 2000,",
                                "coins: 2000,", "DailyReward.RewardButton.start = \"1700086400\""}),
              std::string::npos);
    // The same profile with the clock a day before its stored start, so the elapsed time is
    // negative and the coins stay at 2000. It also passes the option in its `=` form.
    ProgramRun setBack = play("--clock=1700000000", "wait 1\ntap RewardButton\nwait 0.2\nstate\nquit\n");
    ASSERT_EQ(setBack.exitCode, 0) << setBack.output << setBack.errors;
    EXPECT_NE(setBack.output.find("coins: 2000,"), std::string::npos) << setBack.output;
}

TEST_F(PlayScript, ABadClockMoveIsRefusedAndTheSessionGoesOn) {
    // Six malformed moves come first, then a well-formed one that would land on 253402386400, past
    // the limit, and last a move by zero, which is accepted.
    ProgramRun run = play("--clock 253402300000", "clock\nclock 5\nclock +\nclock +1x\nclock -5\nclock +1 +2\n"
                                                  "clock +86400\nclock +0\nstate\nquit\n");
    // A refused command does not stop the script, but it shows in the exit code even though quit
    // is reached.
    EXPECT_EQ(run.exitCode, 3) << run.output;
    std::size_t refused = 0;
    for (auto at = run.output.find("! usage: clock +SECONDS"); at != std::string::npos;
         at = run.output.find("! usage: clock +SECONDS", at + 1)) {
        ++refused;
    }
    // Exactly six: the move past the limit has its own message and must not be counted as a usage
    // error.
    EXPECT_EQ(refused, 6u) << run.output;
    EXPECT_NE(run.output.find("! the clock cannot go past Unix second 253402300799"), std::string::npos) << run.output;
    // Printed by the move by zero, so it also shows that none of the refused moves changed the
    // clock.
    EXPECT_NE(run.output.find("clock: Unix second 253402300000\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene: Menu"), std::string::npos) << run.output;
}

}  // namespace
