#pragma once
// Open-world mission stations. A station holds start triggers; each names its station and one
// mission template by kind and index. Entering a trigger offers the hub's start button; pressing
// it loads the template from the asset container and creates it under the station, whose root
// component (OpenWorldMissionControllor) then runs the mission. Leaving, continuing and
// restarting are the hub's exits, which work on the station's MissionInstance.

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <cstdint>
#include <vector>

enum class MissionType : std::int32_t { WoodCollectingMission = 0, CheckPointsMission = 1, TrollyAttachMission = 2 };

struct OpenWorldMissionsHandle {
    MissionType OpenWorldMissionType = MissionType::WoodCollectingMission;
    int MissionIndex = 0;  // into that kind's template list
};

class OpenWorldMission;

// On a start-trigger object; its scene trigger's enter event calls MissionHandleRef, then the
// station's ActiveStartButton, and its exit event the station's DeactiveStartButton.
class OpenWorldMissionsTriggerHandle : public engine::Behaviour {
public:
    OpenWorldMissionsHandle MissionsHandle;
    engine::Ref<OpenWorldMission> openWorld;
    bool InMissionCollider = false;  // the player is inside this trigger

    void MissionHandleRef();  // registers this trigger as the hub's OpenWorldTrigger
    void HandleStartClick();  // the hub's start button, on the registered trigger
};

class OpenWorldMission : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Childs;  // the station's world objects, hidden while a mission runs
    engine::Ref<engine::GameObject> MissionParent;
    engine::Ref<engine::GameObject> MissionInstance;     // the running mission; empty before the first

    void ActiveStartButton();
    void DeactiveStartButton();
    void StartButtonFunc();
    // Starts loading the registered trigger's mission and returns at once.
    void InstantiateMission();
    // The same for a given trigger: the hub's restart reloads the mission it started.
    void InstantiateMissionOf(const OpenWorldMissionsTriggerHandle& trigger);
    engine::Sequence InstantiateMission(MissionType type, int index);
    // The kind's template list; null (with an error line) for a kind outside the three.
    const std::vector<engine::AssetRef>* GetPrefabsByType(MissionType type) const;
    void InstantiateMissionInstance(const engine::Prefab& prefab, MissionType type);
    void ActiveControls();  // frees the car the check-point set-up held in place
    // A mission of this station is loading or running; a start press then starts nothing.
    bool busy() const { return loading_ || MissionInstance; }
    // The mission the last load asked for: what its instance runs, whichever trigger the player
    // has driven through since.
    const OpenWorldMissionsHandle& loadedMission() const { return loaded_; }

    void onDestroy() override;

private:
    void releaseKeptLoad();
    void offerStartAgain();

    engine::LoadHandle previousMissionOpHandle;  // the last template load, released before the next
    OpenWorldMissionsHandle loaded_;
    bool loading_ = false;
};
