#pragma once
// Story mission 2's stage script: the stop on the ridge, the walk to the friend, his jeep falling
// from the bridge, the drive down, the hitching behind a black screen and the tow to the garage.
// It registers as GameManager::StoryMission2; the hub's ending of the mission uses its end
// cut-scene objects. Stages are bound to the template's triggers; each switches on the trigger of
// the next, and the follow-ups are delayed calls of its own operations.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

class ToeAreaMission : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    Object passengerOutPoint;  // the stopping-point trigger; the car is put at its pose
    Object carSplitShow, CharSplitShoww;  // hidden when the crash cut-scene starts
    Object JeepFallCollider;   // the trigger near the friend that starts the crash
    Object PassengerInCar;     // the trigger back at the car, after the crash
    Object TorAreaCollider;    // the tow-area trigger; its pose is where the car is put for hitching
    Object ConfiguredJeep;     // the friend's jeep: a trailer with a body
    Object Bridge;             // the mission's bridge, hidden during the crash
    Object JeepFallFromBridgeTimeLine;  // the crash cut-scene
    std::vector<Object> WoodsBrigde;    // the bridge's intact planks
    Object WoodsFallen;                 // the planks fallen with the jeep
    Object MissionEndPoint;             // the garage trigger
    Object MissionEndTimeLine;          // the end cut-scene, on while it plays
    Object MissionTimeLinePoint;        // where the car is put for the end cut-scene
    Object AfterTimeLineObject;         // shown when the cut-scene ends
    Object EndSceneCamera;              // carries the end scene's virtual camera
    Object ArrowsFirstHalf, ArrowsSecondHalf;  // road arrows before and after the hitching

    // Stage operations, bound to the template's triggers.
    void HandleCharOutPoint();
    void JeepFallTrigger();
    void HandleCarSitManually();
    void AttachTrailer();
    void GarageTriggerPoint();
    void MissionEndFun();  // the result panel at once, from any stage

    // Follow-ups, run as delayed calls of this script.
    void ActiveDeactiveTerrrainBrigde();
    void HandleCarOutManually();
    void ActiveIndicator();
    void ActiveTimeLineCarCrash();
    void ActiveObjectsAfterCarCrash();
    void ActiveIndicatorForceIn();
    void SetPositionAfterDelay();
    void SetUpTrolly();
    void AttachJeep();
    void DeactiveBlackScreen();

    void start() override;
};
