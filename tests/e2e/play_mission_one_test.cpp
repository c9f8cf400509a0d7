// Story mission 1 from the build to the result screen, through the program's commands as a
// player would type them: into the mud, winched out, four-wheel drive, the fly-over skipped, the
// rock pulled off the road, the friend boarded and dropped at his house.
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Up to the winch armed in the mud, its first hook post on screen.
const std::string kToTheMud = e2e::kMissionOneStuckInTheMud + "tap WinchBtn_Throw\nwait 0.5\nwhere WinchObjFirstTime\n";

// Winched out, four-wheel drive, the fly-over skipped, up to the rock.
const std::string kToTheRock = e2e::kMissionOneOutOfTheMud + e2e::kMissionOneOnToTheRock + "where Rock\n";

const char* kToTheEnd = R"(wait 0.5
press BreakBtnJeep        # the pull button: the bar fills, then the rock moves
wait 12
release BreakBtnJeep
wait 12                   # the fade and the friend boarding
press RaceBtnJeep         # to his house
wait 3
release RaceBtnJeep
wait 15                   # the drop-off and the end scene
screen
state
prefs
quit
)";

class MissionOne : public PlayScript {
protected:
    // The friend's first phone call is what lets the player into the car; the profile has had it.
    ProgramRun fresh(const std::string& script) {
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        {
            engine::Log log;
            auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
            store->setInt("IsPhoneFistTime", 1);
            store->setInt("RewardFirstTime", 1);  // the first-run coin grant is paid
        }
        return play("--mode story --mission 1", script);
    }
};

TEST_F(MissionOne, PlaysFromTheBuildToTheResultScreen) {
    // The hook post and the rock are tapped where the camera shows them.
    ProgramRun run = fresh(kToTheMud + "touch WinchObjFirstTime\n" + kToTheRock + "touch Rock\n" + kToTheEnd);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_NE(out.find("MissionCompleted_Panel"), std::string::npos) << out;
    EXPECT_NE(out.find("rewardText: \"500\""), std::string::npos) << out;
    EXPECT_NE(out.find("timeRewardText: \"60\""), std::string::npos) << out;  // well under three minutes
    EXPECT_NE(out.find("coins: 560, xp: 1"), std::string::npos) << out;
    EXPECT_NE(out.find("StoryModeMission = 1"), std::string::npos) << out;
    for (const char* flag : {"MudStuck = 1", "HookParticle = 1", "WinchObjectStart = 1", "DriveType = 2", "StonePullBtn = 1"}) {
        EXPECT_NE(out.find(flag), std::string::npos) << flag << "\n" << out;
    }
    std::ifstream events(data() / "events.log");
    std::stringstream logged;
    logged << events.rdbuf();
    for (const char* event : {"\tMud\n", "\tStone_Pull_Area\n", "\tMission_1_Completed\n"}) {
        EXPECT_NE(logged.str().find(event), std::string::npos) << event << "\n" << logged.str();
    }
}

}  // namespace
