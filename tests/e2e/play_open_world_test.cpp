// An open-world check-point mission through the program: started at its station, once won and
// once lost on time, with the coins and events each stores.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/play_scripts.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Seated in the car and stopped inside the first check-point mission's start trigger.
const std::string kToTheStation = e2e::kCheckPointMissionStarted + R"(state
)";

class OpenWorldPlay : public PlayScript {
protected:
    // Reads the whole event log back as one string, so call it after play() has returned. A log
    // that can't be opened gives an empty string, which would satisfy a check that some text is
    // absent; pair such a check with one for text that must be there.
    std::string events() const {
        std::ifstream in(data() / "events.log");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST_F(OpenWorldPlay, ACheckPointMissionWonPaysAndContinuesTheDrive) {
    // One unbroken press on the pedal has to carry the car through all four check points. The
    // first state, at the end of kToTheStation, shows the mission running; the second shows it
    // won, and the third comes after NEXT.
    ProgramRun run = play("--mode openworld", std::string(kToTheStation) +
                                                  "press RaceBtnJeep\nwait 8\nrelease RaceBtnJeep\nwait 3\nscreen\nstate\n"
                                                  "tap NextButton\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_NE(out.find("open-world mission: CheckPointsNorthRoad(Clone), check points 1, 5"), std::string::npos) << out;
    EXPECT_NE(out.find("check points 4/4"), std::string::npos) << out;
    EXPECT_NE(out.find("TotalRewardText: \"360\""), std::string::npos) << out;  // 300 and the bonus for time to spare
    // Starting from no coins, the balance equals the reward: 300 + 60 = 360.
    EXPECT_NE(out.find("coins: 360, xp: 1"), std::string::npos) << out;
    const std::size_t next = out.find("> tap NextButton");
    // Needed before the search below: find() starting from npos finds nothing, so a missing echo
    // would pass as a mission that ended.
    ASSERT_NE(next, std::string::npos);
    // Searched from the tap on, since the earlier state outputs name the mission too.
    EXPECT_EQ(out.find("open-world mission:", next), std::string::npos) << "back to free driving\n" << out;
    const std::string logged = events();
    EXPECT_NE(logged.find("\tStartedCheckPointsNorthRoad(Clone)\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("\tCheckPointsNorthRoad(Clone)Leave\n"), std::string::npos) << logged;
    // Leave is logged for a win and a loss alike, so only the lack of Fail tells them apart here.
    EXPECT_EQ(logged.find("Fail"), std::string::npos) << logged;
}

TEST_F(OpenWorldPlay, ACheckPointMissionLostOnTimeShowsTheFailPanelAndPaysNothing) {
    // The car is never driven, so the time runs out with 0 of 4 check points reached.
    ProgramRun run = play("--mode openworld", std::string(kToTheStation) + "wait 61\nscreen\nstate\ntap FailContinueButton\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_NE(out.find("MissionFail_Panel"), std::string::npos) << out;
    EXPECT_NE(out.find("FailRestartButton \"RESTART\""), std::string::npos) << out;
    EXPECT_NE(out.find("check points 1, ended, check points 0/4"), std::string::npos) << out;
    EXPECT_NE(out.find("coins: 0, xp: 0"), std::string::npos) << out;
    const std::string logged = events();
    EXPECT_NE(logged.find("\tCheckPointsNorthRoad(Clone)Fail\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("\tCheckPointsNorthRoad(Clone)Leave\n"), std::string::npos) << logged;
}

TEST_F(OpenWorldPlay, TheLeaveButtonEndsTheRunningMission) {
    ProgramRun run = play("--mode openworld", std::string(kToTheStation) + "tap LeaveMissionOpenWorld\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::size_t left = run.output.find("> tap LeaveMissionOpenWorld");
    ASSERT_NE(left, std::string::npos);
    EXPECT_EQ(run.output.find("open-world mission:", left), std::string::npos) << run.output;
    // Leaving by the button logs the same Leave event as a mission played to its end.
    EXPECT_NE(events().find("\tCheckPointsNorthRoad(Clone)Leave\n"), std::string::npos) << events();
}

}  // namespace
