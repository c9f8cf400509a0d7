/*
 * Adds the car body's motion to the shared car total on each physics step, and forwards the
 * enter-button calls to the hub.
 */
#include "game/control/player_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "game/control/odometer.h"
#include "game/hub/game_manager.h"

void Player_Script::ActiveCarInButton() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;  // a lineup car in the garage
    // Only showing is held back during a call; hiding is forwarded regardless.
    if (hub->CallPanel && hub->CallPanel->activeInHierarchy()) return;
    hub->ActiveCarInButton();
}

void Player_Script::DectiveCarInButton() {
    if (GameManager* hub = GameManager::_instance.get()) hub->DectiveCarInButton();
}

void Player_Script::onEnable() {
    rb = getComponent<engine::RigidBody>();
    if (!rb) Debug::LogWarning("car '" + gameObject().name + "' has no physics body; its distance is not counted");
    // Gives the field the stored total before the first physics step; without a body, addStep adds
    // nothing to it.
    DistanceCoveredByJeep = Odometer::load(Odometer::JeepKey);
}

void Player_Script::fixedUpdate() {
    DistanceCoveredByJeep = Odometer::addStep(Odometer::JeepKey, rb.get(), Time::fixedDeltaTime());
}
