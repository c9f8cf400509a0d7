/*
 * Adds a play command that raises the hub's result panel, after checks that turn each unmet
 * condition into a message for the session to report.
 */
#include "app/game_commands.h"

#include "app/play_session.h"
#include "game/core/mode_selection.h"
#include "game/hub/game_manager.h"

#include <string>
#include <vector>

namespace app {

namespace {

std::string complete(const std::vector<std::string>& args, std::ostream&) {
    if (!args.empty()) return "usage: complete";
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->MissionCompleted_Panel) return "no mission runs in this scene";
    if (hub->MissionCompleted_Panel->activeInHierarchy()) return "the result screen is already up";
    const bool story = ModeSelection::Modes == ModeSelection::GameModes::StoryMode;
    // The mode decides which reference proves that a mission runs: MissionsVarRef in the story,
    // OpenWordMissions otherwise.
    if (story ? !hub->MissionsVarRef : !hub->OpenWordMissions) return "no mission is running yet";
    hub->MissionCompleted_Panel->setActive(true);
    return {};
}

}  // namespace

void addGameCommands(PlaySession& play) { play.addCommand("complete", complete); }

}  // namespace app
