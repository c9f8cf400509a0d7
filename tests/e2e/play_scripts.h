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

// Story mission 1 on a profile that has had the first call: from the start to the car, into the
// mud pit, and the hook thrown at the first post (the winch is to pull next).
inline const std::string kMissionOneHookAtThePost = R"(wait 3
drag JoyStick 90 85 1.9
wait 0.5
tap EnterButton
wait 6.5
press RaceBtnJeep
wait 2
release RaceBtnJeep
wait 6
tap WinchBtn_Throw
wait 0.5
touch WinchObjFirstTime
)";

}  // namespace e2e
