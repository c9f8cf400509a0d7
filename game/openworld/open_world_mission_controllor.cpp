#include "game/openworld/open_world_mission_controllor.h"

#include "game/hub/game_manager.h"

void OpenWorldMissionControllor::onEnable() {
    if (GameManager* hub = GameManager::_instance.get()) hub->OpenWordMissions = this;
}
