#pragma once
// The event component of every mission-stage trigger: raises its editor-bound lists when an
// object with the chosen tag enters or leaves its trigger or touches its collider. It registers
// itself as GameManager::Actions before its first frame and on every trigger entry, before it
// raises the enter list, so a stage bound to that list finds its own trigger in the hub.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <string>

class ActionsTriggerAndCollision : public engine::Behaviour {
public:
    engine::Event<> customTriggerEnter;    // an object tagged TagToInteractTrigger entered the trigger
    engine::Event<> customTriggerExit;     // such an object left it
    engine::Event<> customCollisionEnter;  // the collider touched one tagged TagToInteractCollision
    engine::Event<> customCollisionExit;   // that contact ended
    std::string TagToInteractTrigger;
    std::string TagToInteractCollision;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

private:
    void registerInHub();
};
