// The pause at story mission 1's drop-off through the program: while the pause button is still
// shown under the cut-scene bars a tap on it pauses, and the pause panel's buttons work from there.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>
#include <vector>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

// The README's first play of mission 1 up to the friend boarding, then on to his house.
const char* kToTheDropOff = R"(wait 3
drag JoyStick 90 85 1.9
wait 0.5
tap EnterButton
wait 6.5
press RaceBtnJeep
wait 2
release RaceBtnJeep
wait 6
tap WinchBtn_Throw
touch WinchObjFirstTime
press RaceBtnJeep
wait 8
release RaceBtnJeep
tap FourWheelsBtn
press RaceBtnJeep
wait 5
release RaceBtnJeep
tap skipButtonStoneArea
press RaceBtnJeep
wait 3
release RaceBtnJeep
touch Rock
press BreakBtnJeep
wait 12
release BreakBtnJeep
wait 12
drive-to-target 60
screen
tap PasueButton
screen
state
wait 3
state
)";

struct PanelTap {
    const char* name;
    const char* then;                          // the pause panel's button, and what follows
    std::vector<const char*> shows;  // in order, after it
};

void PrintTo(const PanelTap& t, std::ostream* os) { *os << t.name; }

class DropOffPause : public PlayScript, public ::testing::WithParamInterface<PanelTap> {};

TEST_P(DropOffPause, TheShownPauseButtonPausesAndThePanelLeadsOn) {
    seedProfile({{"IsPhoneFistTime", 1}});  // the friend's first call lets the player into the car
    const PanelTap& row = GetParam();
    const ProgramRun run = play("--mode story --mission 1", std::string(kToTheDropOff) + row.then + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    // The drop-off has begun: the bars are up and the pause button is still offered.
    const std::size_t paused = findInOrder(out, {"drove to PassengerDropPoint in ", "> screen", "MissionEndStartPanel",
                                                 "PasueButton \"II\"", "> tap PasueButton", "> screen", "PausePanel",
                                                 "ResumeButton \"RESUME\"", "> state", "time scale: 0.00, paused"});
    ASSERT_NE(paused, std::string::npos);
    // Three seconds later nothing of the ending has run: the clock stands, the bars stay.
    const std::size_t next = out.find("> tap ", paused);
    ASSERT_NE(next, std::string::npos) << out;
    const std::string whilePaused = out.substr(paused, next - paused);
    auto timerAt = [&](std::size_t from) {
        const std::size_t at = whilePaused.find("mission timer: ", from);
        return at == std::string::npos ? std::string() : whilePaused.substr(at, whilePaused.find('\n', at) - at);
    };
    const std::string first = timerAt(0);
    EXPECT_FALSE(first.empty()) << whilePaused;
    EXPECT_EQ(timerAt(whilePaused.find("> wait 3")), first) << whilePaused;
    EXPECT_EQ(whilePaused.find("result:"), std::string::npos) << whilePaused;
    EXPECT_NE(whilePaused.find("time scale: 0.00, paused", whilePaused.find("> wait 3")), std::string::npos) << whilePaused;
    const std::size_t tapped = next;
    std::size_t at = tapped;
    for (const char* step : row.shows) {
        at = out.find(step, at);
        ASSERT_NE(at, std::string::npos) << "no '" << step << "' in order after the pause in\n" << out.substr(tapped);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PausePanel, DropOffPause,
    ::testing::Values(PanelTap{"Resume", "tap ResumeButton\nwait 12\nstate\n",
                               {"> tap ResumeButton", "time scale: 1.00", "result: time", "coins: 560, xp: 1"}},
                      PanelTap{"Restart", "tap PauseRestartButton\nwait 2\nstate\n",
                               {"> tap PauseRestartButton", "mode: story, mission 1", "car: Jeep(Clone) at (18.00, ",
                                "time scale: 1.00", "coins: 0, xp: 0"}},
                      PanelTap{"Menu", "tap PauseMenuButton\nwait 2\nstate\n",
                               {"> tap PauseMenuButton", "scene: Menu", "coins: 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
