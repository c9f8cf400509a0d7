// Story mission 2 from the build to the result screen, through the program's commands as a
// player would type them: the call answered, into the car, the stop, the walk to the friend, the
// crash, back into the car, down to the fallen jeep, and the tow to the garage.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;
using e2e::findInOrder;

// The comma-less list of commands is timed: each wait must outlast the scene it covers, or the
// next command reaches a car or button that is not ready. In the crash, 3.57 s of game time at
// half speed take 7.14 s, which the waits of 1 and 7 after the walk cover. The `screen`, `state`
// and `where` commands print what the test matches in order, so moving one here means reordering
// the expected texts too.
const char* kWholeMission = R"(wait 2
drag JoyStick 0 10 0.2     # the friend calls 2.5 s after the first step
wait 2.6
drag CallIcon 60 0
wait 18.5                  # the split screen
drag JoyStick 90 85 1.9    # to the driver's door
wait 0.5
tap EnterButton
wait 6.5
press RaceBtnJeep          # east to the stop; the car is held there
wait 4
release RaceBtnJeep
wait 6                     # out, and the walk objective
screen
drag JoyStick 0 85 1.8     # north to the friend: the crash
wait 1
state                      # inside the crash
wait 7                     # 3.57 s of game time at half speed
screen
state
drag JoyStick 0 -85 1.8    # back to the car, seated again
wait 6
press RaceBtnJeep          # on to the road where the jeep lies
wait 3
release RaceBtnJeep
wait 5                     # the black screen, the hitching
screen
press RaceBtnJeep          # south along the road to the garage, the jeep in tow
wait 3
where ConfiguredJeep       # still behind the car, under the follow camera
wait 3
release RaceBtnJeep
wait 11                    # the end scene
screen
state
prefs
quit
)";

class MissionTwo : public PlayScript {
protected:
    ProgramRun fresh(const std::string& script) {
        // One mission counts as done beforehand, so this run raises "StoryModeMission" from 1 to
        // 2.
        pastTheLessons(1);
        return play("--mode story --mission 2", script);
    }
};

TEST_F(MissionTwo, PlaysFromTheBuildToTheResultScreen) {
    ProgramRun run = fresh(kWholeMission);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    // The texts must come in this order, so time scale 0.50 is seen during the crash and 1.00 only
    // after it. The profile starts with no coins: 60 for time and 750 reward make the 810.
    findInOrder(out, {"ObjText: \"WALK NEAR YOUR FRIEND\"", "camera: JeepFallFromBridgeTimeLine", "time scale: 0.50",
                      "ObjText: \"GET BACK TO YOUR CAR. FIND THE WAY TO GO DOWNHILL AND TOW YOUR FRIEND'S CAR.\"",
                      "time scale: 1.00", "ObjText: \"DROP YOUR FRIEND'S CAR OFF AT THE GARAGE FOR REPAIR.\"",
                      "ConfiguredJeep at pixel", "MissionCompleted_Panel", "timeRewardText: \"60\"", "rewardText: \"750\"",
                      "steering 0.00", "coins: 810, xp: 1", "StoryModeMission = 2"});
    const std::size_t towed = out.find("ConfiguredJeep at pixel");
    // Stops here when the jeep was not reported, since substr from npos would throw.
    ASSERT_NE(towed, std::string::npos);
    // Cut at the line's end, so that "behind" or "off screen" elsewhere in the transcript cannot
    // fail the checks below.
    const std::string towedLine = out.substr(towed, out.find('\n', towed) - towed);
    EXPECT_EQ(towedLine.find("behind"), std::string::npos) << "the jeep was left behind: " << towedLine;
    EXPECT_EQ(towedLine.find("off screen"), std::string::npos) << towedLine;
    EXPECT_EQ(run.errors, "") << "warnings: the mission's content is incomplete";
    std::ifstream events(data() / "events.log");
    std::stringstream logged;
    logged << events.rdbuf();
    // The tab and newline around each name make it match a whole event, not the start of a longer
    // one.
    findInOrder(logged.str(), {"\tMission_2_Bridge\n", "\tMission_2_CarToe\n", "\tMission_2_Completed\n"});
}

}  // namespace
