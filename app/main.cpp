/*
 * Passes the arguments after the program name to runProgram and exits with its result.
 */
#include "app/program.h"

int main(int argc, char** argv) {
    return app::runProgram(std::vector<std::string>(argv + 1, argv + argc));
}
