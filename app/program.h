#pragma once
#include <string>
#include <vector>

namespace app {
// Runs the `offroad` program with its arguments (without the program name); returns the exit code.
int runProgram(const std::vector<std::string>& args);
}
