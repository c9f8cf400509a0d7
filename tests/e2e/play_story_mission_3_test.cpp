// Story mission 3 from the build to the result screen, through the program's commands as a
// player would type them: the call answered, the horse mounted in the horse house, ridden out to
// the buggy, the buggy team driven north to the town, the end cut-scene and the result.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// The on-foot camera looks north: the stick's up is north, its right east.
const char* kPlay = R"(wait 3
drag JoyStick 60 0 0.8    # east, to the horse's left flank
wait 3
drag CallIcon 60 0        # the friend's call
wait 18
screen
tap HorseMount            # in the horse house: the horse lesson's mount step
wait 1
screen
drag JoyStick 0 100 3     # out of the house, north to the buggy
screen
wait 6                    # the black screen: the buggy's horse takes over
screen
drag JoyStick 0 100 6     # the buggy team north across the road to the town
wait 8.5                  # the black screen and the end cut-scene
wait 3                    # the figures count up
screen
state
prefs
quit
)";

class MissionThree : public PlayScript {
protected:
    // The first two missions done and their lessons had; the horse lesson is still to come.
    void SetUp() override {
        PlayScript::SetUp();
        pastTheLessons(2);
    }
};

TEST_F(MissionThree, PlaysFromTheBuildToTheResultScreen) {
    ProgramRun run = play("--mode story --mission 3", kPlay);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    for (const char* level : {"[warning]", "[error]"}) {
        EXPECT_EQ(run.errors.find(level), std::string::npos) << "the mission's content is complete\n" << run.errors;
    }
    const std::string& out = run.output;
    e2e::findInOrder(out, {"HorseMount \"MOUNT\"", "TAP TO MOUNT",        // offered in the house
                           "HorseDisMount \"DISMOUNT\"",                   // riding the scene's horse
                           "FadeInPanel", "HorseDisMount \"DISMOUNT\"",  // the horse swap, then on the buggy horse
                           "MissionCompleted_Panel", "timeRewardText: \"60\"", "rewardText: \"1000\""});
    EXPECT_NE(out.find("coins: 1060, xp: 1"), std::string::npos) << out;
    EXPECT_NE(out.find("StoryModeMission = 3"), std::string::npos) << out;
    for (const char* flag : {"HorseTriggerFirst = 1", "HorseMountTut = 2", "MissionTime3 = ", "MissionDistance3 = 0.0"}) {
        EXPECT_NE(out.find(flag), std::string::npos) << flag << "\n" << out;
    }
    std::ifstream events(data() / "events.log");
    std::stringstream logged;
    logged << events.rdbuf();
    const std::string& log = logged.str();
    const std::size_t attached = log.find("\tMission_3_BuggyAttached\n");
    const std::size_t completed = log.find("\tMission_3_Completed\n");
    ASSERT_NE(attached, std::string::npos) << log;
    ASSERT_NE(completed, std::string::npos) << log;
    EXPECT_LT(attached, completed);
    EXPECT_EQ(log.find("\tMission_3_Completed\n", completed + 1), std::string::npos) << "completed once\n" << log;
}

}  // namespace
