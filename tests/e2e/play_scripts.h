#pragma once
// Legs of play that several end-to-end tests start from, as `offroad play` takes them.

#include <string>

namespace e2e {

// Open world, fresh profile: seated in the car at the start of the first check-point mission,
// its objective closed and its clock running.
inline const std::string kCheckPointMissionStarted = R"(wait 2
drag JoyStick 90 120 1
wait 0.5
tap EnterButton
wait 4.6
press RaceBtnJeep
wait 1.5
release RaceBtnJeep
press BreakBtnJeep
wait 2
release BreakBtnJeep
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
)";

// A first play, on foot: the joystick, look and button lessons up to the last, whose sprint
// button is shown.
inline const std::string kOnFootLessonToTheSprint = R"(wait 3
drag JoyStick 0 60 0.5
drag LookArea -200 0
drag LookArea 200 0
wait 1
tap PunchButtonChar
tap JumpButtonChar
tap SitButtonChar
)";

// Story mission 1 on a profile that has had the first call: from the start into the car.
inline const std::string kMissionOneSeated = R"(wait 3
drag JoyStick 90 85 1.9   # to the driver's door
wait 0.5
tap EnterButton
wait 6.5
)";

// From the start: on into the mud pit, stuck there with the winch button shown.
inline const std::string kMissionOneStuckInTheMud = kMissionOneSeated + R"(press RaceBtnJeep  # straight into the mud pit
wait 2
release RaceBtnJeep
wait 6                    # the fade, stuck, the camera shows the winch
)";

// From the start: the winch armed and its hook on the first post (the winch is to pull next).
inline const std::string kMissionOneHookAtThePost =
    kMissionOneStuckInTheMud + "tap WinchBtn_Throw\nwait 0.5\ntouch WinchObjFirstTime\n";

// From the hook on the post: winched out of the pit, up to the four-wheel stop.
inline const std::string kMissionOneOutOfTheMud = R"(wait 0.5
press RaceBtnJeep         # winched out towards the post
wait 8
release RaceBtnJeep
)";

// From the four-wheel stop: four-wheel drive, the stone area's fly-over skipped, on to the rock.
inline const std::string kMissionOneOnToTheRock = R"(tap FourWheelsBtn
press RaceBtnJeep
wait 5
release RaceBtnJeep
wait 3
tap skipButtonStoneArea
wait 1
press RaceBtnJeep         # on to the rock
wait 3
release RaceBtnJeep
wait 2
)";

}  // namespace e2e
