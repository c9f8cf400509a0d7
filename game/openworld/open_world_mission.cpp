/*
 * Takes an open-world mission from the start button to a running instance. A trigger registers
 * itself with the hub, the station offers the button, and a press raises the loading screen and
 * starts a coroutine that loads the trigger's template and instantiates it. Registration must come
 * first, since the kind and index are read from the hub's registered trigger. The loading flag and
 * the live instance together block a second start. Failures on the way lead to offerStartAgain,
 * which drops the loading screen and may offer the button anew.
 */
#include "game/openworld/open_world_mission.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "game/core/prefabs_contanier.h"
#include "game/core/scene_refs.h"
#include "game/hub/game_manager.h"
#include "packages/analytics/analytics.h"

#include <string>

using engine::GameObject;

namespace {

// The hub may be absent, so users of this test for null and then do nothing or report it.
GameManager* hub() { return GameManager::_instance.get(); }

void setCarConstraints(int mask) {
    if (GameManager* h = hub()) h->setCarConstraints(mask);
}

// Inside a start trigger the start button stands where the pause button was.
void offerStart(bool offered) {
    GameManager* h = hub();
    if (!h) return;
    setActive(h->StartButtonOpenWorldMissions, offered);
    // The flag goes on the registered trigger, and offerStartAgain later reads it to tell whether
    // the player is still inside.
    if (h->OpenWorldTrigger) h->OpenWorldTrigger->InMissionCollider = offered;
    setActive(h->PasueButton, !offered);
}

}  // namespace

// --- The start trigger ---------------------------------------------------------------------------

void OpenWorldMissionsTriggerHandle::MissionHandleRef() {
    // Replaces whichever trigger was registered before, so the last one entered decides what a
    // start press loads.
    if (GameManager* h = hub()) h->OpenWorldTrigger = this;
}

void OpenWorldMissionsTriggerHandle::HandleStartClick() {
    if (openWorld) {
        openWorld->StartButtonFunc();
    } else {
        Debug::LogError("start trigger '" + gameObject().name + "' names no station; no mission starts");
    }
}

// --- The station ---------------------------------------------------------------------------------

void OpenWorldMission::ActiveStartButton() {
    // One mission at a time in the whole world: driving through another station offers nothing.
    if (GameManager* h = hub(); h && h->openWorldMissionUnderWay()) return;
    offerStart(true);
}

// Not held back by a running mission, unlike the offer: leaving the trigger during a load must
// still clear InMissionCollider, or a failed load would offer the button to a player who has gone.
void OpenWorldMission::DeactiveStartButton() { offerStart(false); }

void OpenWorldMission::StartButtonFunc() {
    // One mission at a time: a second press while one loads or runs would stack copies.
    if (busy()) return;
    if (GameManager* h = hub()) setActive(h->LoadingImage, true);
    InstantiateMission();
}

void OpenWorldMission::InstantiateMission() {
    GameManager* h = hub();
    if (!h || !h->OpenWorldTrigger) {
        Debug::LogError("station '" + gameObject().name + "' has no registered start trigger; no mission loads");
        offerStartAgain();
        return;
    }
    // The hub's pointer is read once, here; from this point the load no longer depends on which
    // trigger is registered.
    InstantiateMissionOf(*h->OpenWorldTrigger);
}

void OpenWorldMission::InstantiateMissionOf(const OpenWorldMissionsTriggerHandle& trigger) {
    // Tested again because the hub's restart enters here without passing busy(). A MissionInstance
    // does not block this path.
    if (loading_) return;  // the load under way already brings this station its mission
    // Kind and index are handed to the coroutine by value, as it carries on after this call and
    // its trigger reference have ended.
    const OpenWorldMissionsHandle which = trigger.MissionsHandle;
    startSequence(InstantiateMission(which.OpenWorldMissionType, which.MissionIndex));
}

// Returns a pointer into the hub's container, not a copy. A missing hub or container also gives
// null, but without a log line.
const std::vector<engine::AssetRef>* OpenWorldMission::GetPrefabsByType(MissionType type) const {
    GameManager* h = hub();
    if (!h || !h->_myContainer) return nullptr;
    switch (type) {
        case MissionType::WoodCollectingMission: return &h->_myContainer->openWorldWoodCollectingMission;
        case MissionType::CheckPointsMission: return &h->_myContainer->OpenWorldCheckPointsMission;
        case MissionType::TrollyAttachMission: return &h->_myContainer->OpenWorldTrollyAttachMission;
    }
    Debug::LogError("Unknown mission type");
    return nullptr;
}

engine::Sequence OpenWorldMission::InstantiateMission(MissionType type, int index) {
    // Lets go of the previous template before a new handle overwrites the member, which would
    // otherwise lose the means to release it.
    releaseKeptLoad();
    loaded_ = {type, index};
    const std::vector<engine::AssetRef>* list = GetPrefabsByType(type);
    if (!list) {
        offerStartAgain();
        co_return;
    }
    // The index comes from scene data. With 4 templates, 0 to 3 pass, while -1 and 4 are refused
    // before the list is read.
    if (index < 0 || index >= static_cast<int>(list->size())) {
        Debug::LogError("open-world mission " + std::to_string(index) + " of kind " +
                        std::to_string(static_cast<int>(type)) + " is outside its " + std::to_string(list->size()) +
                        " templates; no mission loads");
        offerStartAgain();
        co_return;
    }
    const engine::AssetRef ref = (*list)[static_cast<std::size_t>(index)];
    engine::AssetService& assets = engine::AssetService::current();
    // Either branch's handle is kept, so the next load and the station's end release it.
    previousMissionOpHandle = assets.anyLocatorLocatesTemplate(ref.id) ? assets.loadAsync(ref.id) : ref.loadAssetAsync();
    // Raised after the refusals above, so those early exits leave no flag behind that would make
    // the station look busy for good.
    loading_ = true;
    engine::LoadHandle load = previousMissionOpHandle;
    co_await load;
    loading_ = false;
    // Both tests are needed before the dereference: the load must have succeeded and have yielded
    // a template.
    if (load.succeeded() && load.result()) {
        InstantiateMissionInstance(load.result(), type);
    } else {
        offerStartAgain();  // the loading screen must not stay up over a mission that never came
    }
}

void OpenWorldMission::InstantiateMissionInstance(const engine::Prefab& prefab, MissionType type) {
    engine::Transform* parent = MissionParent ? &MissionParent->transform() : nullptr;
    GameObject& instance = prefab.instantiate(parent);
    // From here busy() holds through the instance, taking over from loading_, which was cleared
    // just before.
    MissionInstance = instance;
    GameManager* h = hub();
    if (h) {
        setActive(h->LoadingImage, false);
        setActive(h->OpenWorldObjectivePanel, true);
    }
    for (const auto& child : Childs) setActive(child, false);
    if (type == MissionType::CheckPointsMission) {
        setCarConstraints(10);  // held at the start point the controller has just put it on
        // The hold is temporary: after a delay of 0.8 ActiveControls clears the mask. The other
        // two kinds never set it here.
        invoke(&OpenWorldMission::ActiveControls, 0.8f);
    }
    pkg::analytics::Analytics::logEvent("Started" + instance.name);
}

void OpenWorldMission::ActiveControls() { setCarConstraints(0); }

void OpenWorldMission::onDestroy() { releaseKeptLoad(); }

// Emptying the handle after the release makes a repeated call harmless, as when the station is
// destroyed after a load that was refused.
void OpenWorldMission::releaseKeptLoad() {
    if (previousMissionOpHandle.isValid()) engine::AssetService::current().release(previousMissionOpHandle);
    previousMissionOpHandle = {};
}

void OpenWorldMission::offerStartAgain() {
    GameManager* h = hub();
    if (!h) return;
    setActive(h->LoadingImage, false);
    // The button returns only if the player is still inside the trigger; someone who left during
    // the load gets it on the next entry.
    if (h->OpenWorldTrigger && h->OpenWorldTrigger->InMissionCollider) setActive(h->StartButtonOpenWorldMissions, true);
}
