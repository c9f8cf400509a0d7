#pragma once
// What the `state` command prints about the gameplay scene.

#include <iosfwd>

namespace app {

void printGameState(std::ostream& out);

}  // namespace app
