#include "game/hub/actions_trigger_and_collision.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "game/hub/game_manager.h"

void ActionsTriggerAndCollision::registerInHub() {
    // Without a hub (a template tried out on its own) the events still fire.
    if (GameManager* hub = GameManager::_instance.get()) hub->Actions = this;
}

void ActionsTriggerAndCollision::start() { registerInHub(); }

void ActionsTriggerAndCollision::onTriggerEnter(engine::Collider& other) {
    // Any collider makes this the last trigger used, whatever its tag.
    registerInHub();
    if (other.gameObject().compareTag(TagToInteractTrigger)) customTriggerEnter.invoke();
}

void ActionsTriggerAndCollision::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag(TagToInteractTrigger)) customTriggerExit.invoke();
}

void ActionsTriggerAndCollision::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(TagToInteractCollision)) customCollisionEnter.invoke();
}

void ActionsTriggerAndCollision::onCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(TagToInteractCollision)) customCollisionExit.invoke();
}
