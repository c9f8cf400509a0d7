// Placeholder until the wood rules land.
#include "game/openworld/open_world_mission_controllor.h"

void WoodsFunctinality::onEnable() {}
void OpenWorldMissionControllor::setUpWood() {}
void OpenWorldMissionControllor::CheckWoodsCount() {}
void OpenWorldMissionControllor::CountExitedLogs() {}
void OpenWorldMissionControllor::CollectWoods() {}
void OpenWorldMissionControllor::ActiveCarRb() {}
void OpenWorldMissionControllor::WoodsText() {}
void OpenWorldMissionControllor::WoodMission() {}
