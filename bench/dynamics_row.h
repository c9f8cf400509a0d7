#pragma once
// One row of the dynamics report: what was measured, the range it should fall in, and the figure.
#include <string>

namespace bench {

struct DynamicsRow {
    std::string figure;    // "horse gallop"
    std::string target;    // "12-15 m/s"
    std::string measured;  // "13.2 m/s"
    bool withinTarget = false;
    std::string note;      // why a row is left to later work, or empty
};

}  // namespace bench
