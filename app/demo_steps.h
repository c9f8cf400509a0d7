#pragma once
// The whole game as a player plays it from a fresh profile, in steps that each start and end in
// the menu: the four story missions in order, the open world with one mission of each kind, a
// garage purchase with an upgrade and a paint, and a drive in the bought car. Each step is a play
// script of the on-screen controls only (the seek commands steer toward what the guidance shows),
// so `offroad demo` plays them in one session and the tests play them one program run at a time.

#include <string>
#include <vector>

namespace app {

struct DemoStep {
    std::string title;
    std::string summary;  // one line for the transcript
    std::string script;   // play commands, one a line
};

const std::vector<DemoStep>& demoSteps();

// A picture point's name (`picture NAME` in a step): a lower-case word, so it is a file's name too.
bool isPictureName(const std::string& name);
// A step's script without its picture points: the demo without pictures plays and prints as if
// they were not there.
std::string withoutPicturePoints(const std::string& script);

// The wall clock the demo plays at, so the daily reward reads the same every run.
inline constexpr long long kDemoClock = 1700000000;

}  // namespace app
