/*
 * Holds the demo's play scripts as text and joins them into a list of steps. A story or open-world
 * body is wrapped in the taps that lead from the menu into the scene and back, while the menu and
 * garage scripts go in as they are. The list is in playing order, and later steps build on the
 * profile that earlier ones leave. Two small helpers deal with the picture lines in the scripts:
 * one checks a name, the other strips the lines.
 */
#include "app/demo_steps.h"

#include <algorithm>
#include <sstream>

namespace app {

namespace {

// From the menu into a story mission through the mission list, and back by the result screen.
std::string storyMission(int number, const char* play) {
    // The bodies are raw strings that begin and end with a line break, so the taps before and
    // after them stay on lines of their own. Number 2 makes the tap go to MissionButton2.
    return "tap ModeButton\nwait 0.5\ntap StoryModeButton\nwait 0.5\ntap MissionButton" + std::to_string(number) +
           "\ntap StartMissionButton\nwait 8\n" + play + "screen\ntap CompleteMenuButton\nwait 6\n";
}

// From the menu into the open world; back by the result screen's or the pause panel's menu button.
std::string openWorld(const char* play, const char* back) {
    // The first literal is made a std::string because two plain char pointers cannot be joined
    // with +.
    return std::string("tap ModeButton\nwait 0.5\ntap OpenWorldModeButton\nwait 8\n") + play + back;
}
constexpr const char* kBackFromTheResult = "screen\ntap CompleteMenuButton\nwait 6\n";
// For a drive that starts no mission: no result screen comes up there, so CompleteMenuButton could
// not lead back.
constexpr const char* kBackByThePause = "tap PasueButton\ntap PauseMenuButton\nwait 6\n";

// The first play: every lesson on the way.
constexpr const char* kStoryOne = R"(
drag JoyStick 0 60 0.5      # the joystick lesson
drag LookArea -200 0        # the look lesson: left, then right
drag LookArea 200 0
wait 1
tap PunchButtonChar         # the on-foot buttons, each with its hint
tap JumpButtonChar
tap SitButtonChar
tap SprintButtonChar
wait 1.6
drag CallIcon 60 0          # the friend's call
wait 3
picture call                # the call's split screen
wait 15
walk-to-target 30           # to the car
tap EnterButton
wait 6.5
drive-to-target 60          # into the mud
wait 6
tap WinchBtn_Throw
touch WinchObjFirstTime     # the hook on the post
press RaceBtnJeep
wait 8
release RaceBtnJeep
tap FourWheelsBtn
drive-to-target 60
wait 1
drive-to-target 60          # the stone area: a fly-over
tap skipButtonStoneArea
wait 1
drive-to-target 60          # to the rock
wait 1
touch Rock
picture winch               # the rope to the rock (at the post it lies behind the car)
hold BreakBtnJeep 12        # pulled off the road
wait 12
drive-to-target 120         # the friend to his house
wait 15
)";

// The 2.6 s wait is set against the 2.5 s delay of the call. Made shorter than the delay, the drag
// of CallIcon would come before the call does.
constexpr const char* kStoryTwo = R"(
drag JoyStick 0 10 0.2      # the friend calls 2.5 s after the first step
wait 2.6
drag CallIcon 60 0
wait 18.5
walk-to-target 30           # to the car
tap EnterButton
wait 6.5
drive-to-target 60          # to the stop: the player is let out
wait 6
walk-to-target 60           # to the friend: the bridge gives way, at half speed
wait 8
walk-to-target 60           # back into the car
wait 6
drive-to-target 60          # down to the fallen jeep: hitched behind a black screen
wait 5
drive-to-target 120         # the jeep in tow to the garage
wait 14
)";

// HorseMount is tapped once for both rides: the second goes on with the buggy's horse, with no new
// mount between them.
constexpr const char* kStoryThree = R"(
drag JoyStick 60 0 0.8      # to the horse beside the player in the horse house
wait 3
drag CallIcon 60 0
wait 18
tap HorseMount
wait 1
ride-to-target 30           # out to the buggy: its own horse takes over
wait 6
ride-to-target 60           # the buggy to the town
wait 14
)";

// The driver's door is reached by a fixed drag of the stick, not by a seek command, so this part
// depends on where the player stands and which way the camera faces at that moment.
constexpr const char* kStoryFour = R"(
drag JoyStick 0 40 0.3
wait 3
drag CallIcon 60 0
wait 19
drag JoyStick 90 85 1.9     # to the driver's door
wait 0.5
tap EnterButton
wait 6.5
drive-to-target 60          # to the foot of the hill: the player gets out
wait 9
walk-to-target 60           # to the mission's horse
tap HorseMount
wait 1
ride-to-target 60           # the hill top
wait 4
ride-to-target 60           # down to the finish
wait 14
)";

// The stations are not marked for the indicator: they are driven to by name.
constexpr const char* kMissionsOfEachKind = R"(
walk-to-target 30 Jeep(Clone)
tap EnterButton
wait 4.6
drive-to-target 60 CheckPointStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
drive-to-target 60          # four check points
drive-to-target 60
picture drive               # between check points, at speed
drive-to-target 60
drive-to-target 60
wait 3
screen
tap NextButton              # back to free driving
wait 2
drive-to-target 60 WoodStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
drive-to-target 60 WoodPile1  # the truck loads three logs a pile
wait 2
drive-to-target 60          # the drop point
wait 2
drive-to-target 60 WoodPile2
wait 2
drive-to-target 60
wait 4
screen
tap NextButton
wait 2
drive-to-target 60 TrolleyStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
drive-to-target 60          # three loads, each hitched and dropped behind a black screen
wait 5
drive-to-target 60
wait 5
drive-to-target 60
wait 5
drive-to-target 60
wait 5
drive-to-target 60
wait 5
drive-to-target 60
wait 5
)";

// Needs the garage script to have run on the same profile: it walks to Pickup(Clone), the car
// bought there, where the other open-world script walks to Jeep(Clone).
constexpr const char* kDriveTheBoughtCar = R"(
walk-to-target 30 Pickup(Clone)
tap EnterButton
wait 4.6
drive-to-target 60 HouseTrigger
state
)";

// Goes into the list without a wrapper, so it makes its own way in and out. The last two
// BackButton taps lead back to the menu, where the next step begins.
constexpr const char* kGarage = R"(
tap GarageButton
tap CarArrowRight           # the HAULER
tap PurchaseBtn             # bought and equipped
tap UpgradationButton
tap EnginePlusButton        # one engine level
tap EngineBuyButton
tap BackButton
tap CustomizationBtn
tap BodyColorChaningPanelButton
tap BodyColorBtn3           # a paint
tap bodyColorBuyBtn
wait 1
picture garage              # the bought car in its new paint
tap BackButton
tap BackButton
wait 1
)";

}  // namespace

const std::vector<DemoStep>& demoSteps() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    // Moving an entry changes the profile that the entries after it start from.
    static const std::vector<DemoStep> steps = {
        {"The menu", "a fresh profile, with the first-run grant of 2000 coins", "wait 1\npicture menu\nscreen\n"},
        {"Story mission 1", "the first play: the lessons on foot and in the car, the friend's call, the winch, the rock",
         storyMission(1, kStoryOne)},
        {"Story mission 2", "the friend's jeep towed to the garage", storyMission(2, kStoryTwo)},
        {"Story mission 3", "the horse-drawn buggy to the town", storyMission(3, kStoryThree)},
        {"Story mission 4", "the ride up the hill and down to the finish", storyMission(4, kStoryFour)},
        {"The open world", "a check-point, a wood and a trolley mission", openWorld(kMissionsOfEachKind, kBackFromTheResult)},
        {"The garage", "the HAULER bought, its engine upgraded and a paint put on", kGarage},
        {"A drive in the bought car", "the HAULER from the spawn to the garage house", openWorld(kDriveTheBoughtCar, kBackByThePause)},
    };
    return steps;
}

bool isPictureName(const std::string& name) {
    // The empty name is tested by itself because all_of is true for an empty range. "winch"
    // passes; "Winch", "call2" and a word of 33 letters do not.
    return !name.empty() && name.size() <= 32 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string withoutPicturePoints(const std::string& script) {
    std::istringstream in(script);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        // Matches only at the start of a line and with the space after the word. "wait 1\npicture
        // menu\nscreen\n" becomes "wait 1\nscreen\n"; a last line without a line break gains one.
        if (!line.starts_with("picture ")) kept += line + "\n";
    }
    return kept;
}

}  // namespace app
