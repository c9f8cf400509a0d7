#include "game/story/mission_4_trigger.h"

#include "engine/ui/text.h"
#include "game/core/scene_refs.h"
#include "game/hub/game_manager.h"
#include "packages/analytics/analytics.h"

void Mission_4_Trigger::ActiveHillArea() {
    setActive(MissionHorseSitPoint, false);
    GameManager* hub = GameManager::_instance.get();
    if (hub) {
        setActive(hub->Indicator, false);
        setActive(hub->Indicator, true);
    }
    setActive(HillAreaPoint, true);
    if (hub) {
        hub->notifyIndicator();
        setActive(hub->objectivePanel, true);
        setActive(hub->ObjTextParent, true);
        if (hub->ObjText) hub->ObjText->text = HillAreaText;
    }
    setActive(HorsePositonCollidersGoingUp, true);
    IsHorseActiveMission = false;
    pkg::analytics::Analytics::logEvent("2ndHourseSit");
}
