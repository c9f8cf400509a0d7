#pragma once
// Story mission 1's stage script: the mud pit, the four-wheel-drive stage, the stone-area
// fly-over, the rock pull and the drop-off at the friend's house. Its stage operations are bound
// to the template's triggers; most hand on to the hub. Before its first frame it registers as
// GameManager::StoryMission1 and copies the references the hub's steps share.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class StoneAreaMission : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    // Copied into the hub's fields of the same names.
    Object StoneAreaViewTimeLine;          // the stone-area fly-over
    Object StoneAreaPassengerSitTimeLine;  // the friend boarding after the rock pull
    Object PassengerDropTimeLine;          // the friend leaving the car at his house
    Object StoneAreaShowCollider;          // starts the fly-over; its pose is where the car is put
    Object StoneAreaPullCollider;          // starts the rock pull; its pose is where the car is put
    Object PassengerDropPoint;             // the drop-off trigger
    Object EndSceneCamera;  // carries the end cut-scene's virtual camera
    Object EndSceneObject;
    Object HookAttachParticle;  // marks the hook target on the first winch use
    // The template's own.
    Object MudStuckCollider;             // the mud-pit trigger; its pose is where the car sticks
    Object FourWheelsCollider;           // asks for four-wheel drive after the winch-out
    Object FourWheelsColliderToStopCar;  // on during the four-wheel stage
    Object StopCarCollider;              // on during the four-wheel stage
    Object WinchObjFirstTime;            // the hook target of the first winch use
    Object ArrowsFirstHalf, ArrowsSecondHalf;  // road arrows before and after the friend boards

    // Stage operations, bound to the template's triggers.
    void MudStuckFunc();
    void DeactiveMudStuck();
    void ActiveDriveTypeButton();
    void DisableStopCarcCollider();
    void StoneArea();
    void MoveStone();
    void dropScene();
    void MudStckFadeInPanel();  // 2.4 s after the mud trigger

    void start() override;
};
