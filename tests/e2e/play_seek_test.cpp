// The seek commands through the program: the player goes where the guidance points with the
// on-screen controls alone, and says so when it cannot.
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;
using e2e::findInOrder;

// Story mission 2 with no pixel or distance in the script: each leg goes to what the guidance
// shows next, and the stage it reaches takes over.
TEST_F(PlayScript, SeekingTheGuidancePlaysStoryMissionTwoToItsEnd) {
    pastTheLessons(1);
    const ProgramRun run = play("--mode story --mission 2", R"(wait 2
drag JoyStick 0 10 0.2
wait 2.6
drag CallIcon 60 0
wait 18.5
state
walk-to-target 30
tap EnterButton
wait 6.5
drive-to-target 60
wait 6
walk-to-target 60
wait 8
walk-to-target 60
wait 6
drive-to-target 60
wait 5
drive-to-target 120
wait 11
state
prefs
)");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    findInOrder(run.output, {"guidance target: CarPartcile", "walked to CarPartcile in ",
                             "drove to passengerOutPoint in ", ": the game took it from there",
                             "walked to JeepFallCollider in ", "walked to PassengerInCar in ", "drove to TorAreaCollider in ",
                             "drove to MissionEndPoint in ", "result: time", "StoryModeMission = 2"});
}

// On horseback: out of the horse house to the buggy, and the buggy team to the town.
TEST_F(PlayScript, RidingToTheGuidancePlaysStoryMissionThreeToItsEnd) {
    pastTheLessons(2);
    const ProgramRun run = play("--mode story --mission 3", R"(wait 3
drag JoyStick 60 0 0.8
wait 3
drag CallIcon 60 0
wait 18
tap HorseMount
wait 1
ride-to-target 30
wait 6
ride-to-target 60
wait 11.5
state
prefs
)");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    findInOrder(run.output, {"rode to BuggyTrigger in ", "rode to BuggyMissionFinsh in ", "result: time", "StoryModeMission = 3"});
}

// To the hill by car, on foot to the mission's horse (to its mounting side), and ridden up the
// hill and down to the finish.
TEST_F(PlayScript, AllThreeWaysPlayStoryMissionFourToItsEnd) {
    pastTheLessons(3);
    const ProgramRun run = play("--mode story --mission 4", R"(wait 3
drag JoyStick 0 40 0.3
wait 3
drag CallIcon 60 0
wait 19
drag JoyStick 90 85 1.9
wait 0.5
tap EnterButton
wait 6.5
drive-to-target 60
wait 9
walk-to-target 60
tap HorseMount
wait 1
ride-to-target 60
wait 4
ride-to-target 60
wait 12
state
prefs
)");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    findInOrder(run.output, {"drove to HillArea in ", "walked to MissionHorseSitPoint in ", "rode to HillAreaPoint in ",
                             "rode to MissionFinshPoint in ", "result: time", "StoryModeMission = 4"});
}

// Each way to go needs its own seat; a leg that runs out of time says how
// far it was left, and the session goes on with the fingers lifted.
TEST_F(PlayScript, SeekingRefusesTheWrongSeatAndReportsWhatItDidNotReach) {
    pastTheLessons(1);
    const ProgramRun run = play("--mode story --mission 2", R"(wait 2
drag JoyStick 0 10 0.2
wait 2.6
drag CallIcon 60 0
wait 18.5
walk-to-target
drive-to-target 5
ride-to-target 5
walk-to-target 0.2
wait 1
state
touch NoSuchThing
)");
    EXPECT_EQ(run.exitCode, 3) << run.output << run.errors;
    findInOrder(run.output, {"! usage: walk-to-target SECONDS (0 to 600) [NAME]\n",
                             "! the character is not seated in the car\n", "! the character is not on a horse\n",
                             "! did not reach CarPartcile in 0.2 s: ", " m left\n", "> state",
                             "speed 0.00 m/s\ncar:",  // the leg's thumb was lifted: the character stands
                             "> touch NoSuchThing\n! nothing named 'NoSuchThing' is in the scene\n"});
}

}  // namespace
