#pragma once
// The root component of every open-world mission template. As its instance becomes active it
// registers in the hub and sets up one of three rule sets, chosen by the kind of the start
// trigger that started it: check points against the clock, carrying wood on the mission's own
// truck, or three phases of towing a trolley of cargo to the houses. Each runs under a countdown
// and ends on the result panel or the fail panel; the hub's exits destroy the instance.
//
// The rules live in three files: open_world_mission_controllor.cpp (set-up, countdown, failure,
// check points), open_world_wood.cpp and open_world_trolley.cpp.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/openworld/open_world_mission.h"

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class RigidBody;
}  // namespace engine

// The log set on a wood mission's truck: the logs on the bed and where each rests.
class WoodsFunctinality : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Logs;
    std::vector<engine::Ref<engine::GameObject>> LogsPos;  // the resting pose of the log of the same index

    void onEnable() override;  // a fresh load starts with no log on the bed
};

class OpenWorldMissionControllor : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    std::string MissionObjective;       // shown upper-cased
    static constexpr float EndTime = 0.0f;  // the countdown's floor
    bool isTimerMission = false;        // the countdown runs
    float time = 0.0f;                  // seconds left; 1000 once the mission is complete
    float totalTime = 0.0f;             // seconds allowed
    // Check points.
    int TotalCheckPoints = 0;
    int CurrenrCheckPoint = 0;
    Object CarPositios;  // where the player's car is put (and put back after a wood mission)
    // Wood.
    Object WoodMissionCarCamera;
    Object WoodsCollectingPoint;  // the drop point, shown while logs are on the truck
    Object WoodsInMission;        // the log piles, hidden while a load is carried
    engine::Ref<WoodsFunctinality> WoodsToActive;
    int WoodCount = 0;     // logs taken from the current pile
    engine::Ref<engine::RigidBody> rbMissionCar;
    int LogTriggered = 0;  // logs that left the truck bed
    int StoredWoods = 0;   // delivered so far
    int Woods = 0;         // added by the last delivery
    bool CargoLost = false;  // a load is on and the lost-cargo check is armed
    Object LogsCountCollider;
    int TotalWoodsToCollectInMission = 0;
    // Trolley.
    Object Trolly;  // carries a physics body and a Trailer
    Object LodingCollider;
    Object Boxes, Balls, Drums;
    std::vector<Object> BoxesRb, BallsRb, DrumsRb;
    Object Phase1AttachPoint, Phase2AttachPoint, Phase3AttachPoint;
    Object Phase1DetachPoint, Phase2DetachPoint, Phase3DetachPoint;
    Object TrollyTransFormAttachPoint2, TrollyTransFormAttachPoint3;
    std::vector<Object> Houseprobes;  // at least three
    engine::Ref<engine::ParticleSystem> particle;  // not used by these rules
    int missionReward = 0;  // coins before the time bonus

    void onEnable() override;  // the set-up
    void update() override;    // the per-frame rules

    // Check points, bound to each check point's trigger.
    void AddCheckPoints();
    // Wood, bound to a pile's trigger, the truck bed's exit event and the drop point's trigger.
    void CheckWoodsCount();
    void CountExitedLogs();
    void CollectWoods();
    // Trolley, bound to the phases' attach and detach triggers.
    void AttachTrailer();
    void DetachTrolly1();
    void AttachTrailerPhase2();
    void DetachTrolly2();
    void AttachTrailerPhase3();
    void DetachTrolly3();
    // Targets of delayed calls.
    void ActiveCarRb();
    void WoodsText();
    void SetUpTrolly();
    void AttachTrolly();
    void ActiveTrolly();
    void SetUpTrollyPhase2();
    void AttachTrolly2();
    void ActiveTrollyPhase2();
    void SetUpTrollyPhase3();
    void AttachTrolly3();
    void MissionCompleted();

    void UpdateTime();         // one countdown step
    void CheckPointMission();  // completes the check-point kind
    void WoodMission();        // the wood rules of a frame

    // The kind and index this instance runs: what its station loaded.
    MissionType kind() const { return kind_; }
    int index() const { return index_; }
    bool ended() const { return ended_; }

private:
    // Set-up of each kind (in the file of its rules).
    void setUpCheckPoints();
    void setUpWood();
    void setUpTrolley();
    // The common end: once only; a completion queued after a failure never pays.
    bool endOnce();
    void fail();
    // The analytics event of this instance: its object name followed by `what`.
    void logEvent(const char* what) const;
    void setTrollyMask(int mask);
    void setTruckMask(int mask);

    MissionType kind_ = MissionType::WoodCollectingMission;
    int index_ = 0;
    bool ended_ = false;
    bool lostLoadQueued_ = false;  // the lost-cargo reset is queued
};
