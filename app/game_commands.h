#pragma once
// Play commands of the game's own, beside the finger's.

namespace app {

class PlaySession;

//   complete   the running mission ends as its last stage ends it: the result screen comes up
void addGameCommands(PlaySession& play);

}  // namespace app
