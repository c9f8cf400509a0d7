// The wood kind of the open-world missions: the mission's own truck takes logs from a pile,
// carries them to the drop point and loses the ones that slide off its bed on the way.
#include "game/openworld/open_world_mission_controllor.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/scene_refs.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/game_manager.h"
#include "game/hub/hub_lookups.h"
#include "packages/character/third_person_controller.h"

#include <algorithm>
#include <string>

namespace {

GameManager* liveHub() { return GameManager::_instance.get(); }

constexpr int kFree = 0;
constexpr int kHeld = 10;          // position X and Z frozen
constexpr int kFrozen = 126;       // everything frozen, while logs are put on or taken off
constexpr float kSettle = 0.4f;    // s the truck stands frozen around a load change
constexpr float kLostReset = 0.5f; // s from losing the whole load to its reset
constexpr float kLogMass = 5.0f;   // kg: light enough to slide off under hard braking
constexpr float kCompleted = 1000.0f;

std::string countText(int stored, int total) { return std::to_string(stored) + "/" + std::to_string(total); }

// Share of the goal delivered, 0..1; a goal of 0 reads as full.
float fillOf(int stored, int total) {
    if (total <= 0) return 1.0f;
    return std::clamp(static_cast<float>(stored) / static_cast<float>(total), 0.0f, 1.0f);
}

void showIndicator(GameManager& hub, bool on) {
    setActive(hub.Indicator, on);
    if (!on) return;
    if (auto* indicator = hub::indicatorOf(hub.Indicator)) indicator->onTargetChanged();
}

}  // namespace

void WoodsFunctinality::onEnable() {
    for (const auto& log : Logs) setActive(log, false);
}

void OpenWorldMissionControllor::setUpWood() {
    time = totalTime;
    isTimerMission = false;  // waits for the truck's first move
    setActive(WoodMissionCarCamera, true);
    if (!rbMissionCar) Debug::LogWarning("wood mission '" + gameObject().name + "' has no truck; its countdown never starts");
    GameManager* hub = liveHub();
    if (!hub) return;
    if (hub->Character) {
        // Parked at the origin, in view of nothing, until the hub seats it in the car again.
        engine::Transform& body = hub->Character->gameObject().transform();
        body.setParent(nullptr);
        body.setPosition(glm::vec3(0.0f));
    }
    for (const auto* part : {&hub->_selectedCar, &hub->WinchButton_Intialize, &hub->WinchBtn_Throw}) setActive(*part, false);
    if (auto* indicator = hub::indicatorOf(hub->Indicator)) indicator->clearTargets();
    setActive(hub->OpenWorldWoodTextParent, true);
    if (hub->OpenWorldWoodText) hub->OpenWorldWoodText->text = countText(StoredWoods, TotalWoodsToCollectInMission);
    if (hub->OpenWorldWoodFillImage) hub->OpenWorldWoodFillImage->setFillAmount(0.0f);
}

void OpenWorldMissionControllor::CheckWoodsCount() {
    if (ended_) return;
    GameManager* hub = liveHub();
    ActionsTriggerAndCollision* pile = hub ? hub->Actions.get() : nullptr;
    if (!pile) {
        Debug::LogWarning("a wood pile was reached but no trigger named itself; no logs are loaded");
        return;
    }
    if (CargoLost) {
        Debug::LogWarning("a wood pile was reached with a load on the truck; the load stays as it is");
        return;
    }
    engine::GameObject& pileObject = pile->gameObject();
    WoodCount = pileObject.transform().childCount();
    const std::vector<engine::Ref<engine::GameObject>> noLogs;
    const auto& logs = WoodsToActive ? WoodsToActive->Logs : noLogs;
    if (WoodCount > static_cast<int>(logs.size())) {
        // Only logs the truck has can be carried, lost or delivered.
        Debug::LogWarning("wood pile '" + pileObject.name + "' has " + std::to_string(WoodCount) + " logs but the truck carries " +
                          std::to_string(logs.size()) + "; it loads " + std::to_string(logs.size()));
        WoodCount = static_cast<int>(logs.size());
    }

    setActive(WoodsInMission, false);
    if (WoodsToActive) WoodsToActive->gameObject().setActive(true);
    // The drop point goes on first, so the notified indicator lists its marker.
    setActive(WoodsCollectingPoint, true);
    showIndicator(*hub, true);
    setTruckMask(kFrozen);
    setActive(LogsCountCollider, true);
    invoke(&OpenWorldMissionControllor::ActiveCarRb, kSettle);
    for (int i = 0; i < WoodCount; ++i) {
        const auto& log = logs[static_cast<std::size_t>(i)];
        if (!log) continue;
        log->setActive(true);
        if (!log->getComponent<engine::RigidBody>()) log->addComponent<engine::RigidBody>().mass = kLogMass;
    }
    pileObject.setActive(false);
    if (engine::Transform* site = pileObject.transform().parent(); site && site->childCount() > 0) {
        site->child(0)->gameObject().setActive(false);
    }
    CargoLost = true;
}

void OpenWorldMissionControllor::CountExitedLogs() { ++LogTriggered; }

void OpenWorldMissionControllor::CollectWoods() {
    if (ended_) return;
    // A delivery and the lost-cargo reset end the same load: whichever runs first ends it.
    cancelInvoke(&OpenWorldMissionControllor::CollectWoods);
    lostLoadQueued_ = false;
    GameManager* hub = liveHub();
    Woods = std::max(0, WoodCount - LogTriggered);
    StoredWoods += Woods;
    if (hub && hub->WoodStoredText) {
        hub->WoodStoredText->gameObject().setActive(true);
        hub->WoodStoredText->text = std::to_string(Woods);
    }
    setTruckMask(kFrozen);
    setActive(LogsCountCollider, false);
    setActive(WoodsCollectingPoint, false);
    invoke(&OpenWorldMissionControllor::ActiveCarRb, kSettle);
    invoke(&OpenWorldMissionControllor::WoodsText, kSettle);
    setActive(WoodsInMission, true);

    if (WoodsToActive) {
        const auto& logs = WoodsToActive->Logs;
        const auto& rests = WoodsToActive->LogsPos;
        const std::size_t walked = std::min({static_cast<std::size_t>(std::max(0, WoodCount)), logs.size(), rests.size()});
        for (std::size_t i = 0; i < walked; ++i) {
            if (!logs[i]) continue;
            if (auto* body = logs[i]->getComponent<engine::RigidBody>()) engine::GameObject::destroy(body);
            // The rest pose's turn too: a fallen log put back askew would overlap its neighbours.
            if (rests[i]) logs[i]->transform().setPositionAndRotation(rests[i]->transform().position(), rests[i]->transform().rotation());
        }
        for (const auto& log : logs) setActive(log, false);
        WoodsToActive->gameObject().setActive(false);
    }
    if (hub) {
        showIndicator(*hub, false);
        setActive(hub->CargoLostText, false);
    }
    LogTriggered = 0;
    WoodCount = 0;
    CargoLost = false;
}

void OpenWorldMissionControllor::ActiveCarRb() {
    if (ended_) return;  // the end's hold on the truck stands
    setTruckMask(kFree);
}

void OpenWorldMissionControllor::WoodsText() {
    GameManager* hub = liveHub();
    if (!hub) return;
    if (hub->WoodStoredText) hub->WoodStoredText->gameObject().setActive(false);
    if (hub->OpenWorldWoodText) hub->OpenWorldWoodText->text = countText(StoredWoods, TotalWoodsToCollectInMission);
    if (hub->OpenWorldWoodFillImage) hub->OpenWorldWoodFillImage->setFillAmount(fillOf(StoredWoods, TotalWoodsToCollectInMission));
}

void OpenWorldMissionControllor::WoodMission() {
    if (ended_) return;
    GameManager* hub = liveHub();
    if (StoredWoods >= TotalWoodsToCollectInMission) {
        if (!endOnce()) return;
        if (hub) {
            // The result panel reads the seconds left as it shows; only then the mark of completion.
            setActive(hub->MissionCompleted_Panel, true);
            for (const auto* part : {&hub->MissionTimerParent, &hub->uiJeep, &hub->jeepInput, &hub->OpenWorldWoodTextParent}) {
                setActive(*part, false);
            }
        }
        setTruckMask(kHeld);
        logEvent("Cmplt");
        time = kCompleted;
        return;
    }
    if (CargoLost && !lostLoadQueued_ && LogTriggered >= WoodCount) {
        if (hub) setActive(hub->CargoLostText, true);
        invoke(&OpenWorldMissionControllor::CollectWoods, kLostReset);
        lostLoadQueued_ = true;
    }
}
