// Placeholder until the trolley rules land.
#include "game/openworld/open_world_mission_controllor.h"

void OpenWorldMissionControllor::setUpTrolley() {}
void OpenWorldMissionControllor::AttachTrailer() {}
void OpenWorldMissionControllor::DetachTrolly1() {}
void OpenWorldMissionControllor::AttachTrailerPhase2() {}
void OpenWorldMissionControllor::DetachTrolly2() {}
void OpenWorldMissionControllor::AttachTrailerPhase3() {}
void OpenWorldMissionControllor::DetachTrolly3() {}
void OpenWorldMissionControllor::SetUpTrolly() {}
void OpenWorldMissionControllor::AttachTrolly() {}
void OpenWorldMissionControllor::ActiveTrolly() {}
void OpenWorldMissionControllor::SetUpTrollyPhase2() {}
void OpenWorldMissionControllor::AttachTrolly2() {}
void OpenWorldMissionControllor::ActiveTrollyPhase2() {}
void OpenWorldMissionControllor::SetUpTrollyPhase3() {}
void OpenWorldMissionControllor::AttachTrolly3() {}
void OpenWorldMissionControllor::MissionCompleted() {}
