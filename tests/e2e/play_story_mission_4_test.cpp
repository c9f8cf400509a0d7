// Story mission 4 from the build to the result screen, through the program's commands as a
// player would type them: the later call answered, into the car and east to the foot of the
// hill, on foot to the mission horse, up to the hill top and down to the finish.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

const char* kRide = R"(wait 3
drag JoyStick 0 40 0.3    # the first move: the friend calls 2.5 s later
wait 3
drag CallIcon 60 0
wait 19                   # the split screen
drag JoyStick 90 85 1.9   # to the driver's door
wait 0.5
tap EnterButton
wait 6.5
press RaceBtnJeep         # east into the area at the foot of the hill
wait 4
release RaceBtnJeep
wait 9                    # out of the car; the mission horse is shown
drag JoyStick 83 -56 7.9  # past its tail, clear of it
drag JoyStick -89 -46 1.5 # to its flank
wait 0.5
tap HorseMount
wait 1
drag JoyStick -55 -84 6.3 # up to the hill top
wait 4                    # the rider joins
drag JoyStick 40 86 9.5   # down the north-east side to the finish on the flat, galloping on into the black
wait 12                   # the end scene and the result counting up
screen
state
prefs
quit
)";

class StoryMissionFour : public PlayScript {};

TEST_F(StoryMissionFour, PlaysFromTheBuildToTheResultScreen) {
    pastTheLessons(3);  // the fourth mission is unlocked
    ProgramRun run = play("--mode story --mission 4", kRide);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.errors, "") << "the mission's content is complete";
    const std::string& out = run.output;
    EXPECT_NE(out.find("MissionCompleted_Panel"), std::string::npos) << out;
    EXPECT_NE(out.find("rewardText: \"1500\""), std::string::npos) << out;
    EXPECT_NE(out.find("coins: 1560, xp: 1"), std::string::npos) << out;  // 1500 and the 60 time bonus
    EXPECT_NE(out.find("StoryModeMission = 4"), std::string::npos) << out;
    // Galloped on through the black, the horse is put back at the finish, on the ground there.
    EXPECT_NE(out.find("player: Character(Clone) at (-14.00, 1.60, -56.00)"), std::string::npos) << out;
    std::ifstream events(data() / "events.log");
    std::stringstream logged;
    logged << events.rdbuf();
    e2e::findInOrder(logged.str(), {"\tReached_HeavenHill\n", "\t2ndHourseSit\n", "\tGirl_HorseActive\n", "\tMission_4_Cmplt\n"});
}

}  // namespace
