#include "app/program.h"

namespace app {
int runProgram(const std::vector<std::string>&) { return 0; }
}
