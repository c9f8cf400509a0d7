/*
 * Tells a HorseRider which horse it can mount while one of its solid colliders is in the area.
 * Entering passes the resolved Animal to the rider's `offer`, leaving passes it to `withdraw`, and
 * the rider does the mounting itself. Missing setup is only logged at start.
 */
#include "packages/horse/mount_trigger.h"

#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace pkg::horse {

// A found Animal is stored in `animal`; while that is empty, each call searches again.
Animal* MountTrigger::horse() {
    if (!animal) animal = getComponentInParent<Animal>(true);
    return animal.get();
}

void MountTrigger::start() {
    bool hasTrigger = false;
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) hasTrigger = hasTrigger || c->isTrigger;
    if (!hasTrigger) {
        engine::Log::current().warning("MountTrigger on '" + gameObject().name +
                                       "' has no trigger collider on its object; nobody can reach the horse");
    }
    if (!horse()) {
        engine::Log::current().warning("MountTrigger on '" + gameObject().name + "' finds no Animal to offer");
    }
}

void MountTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.isTrigger) return;
    if (Animal* h = horse()) {
        if (auto* rider = other.getComponentInParent<HorseRider>(); rider && !rider->isMounted()) rider->offer(*h);
    }
    // Outside the rider check, so it also runs for colliders without a rider.
    entered.invoke(other);
}

void MountTrigger::onTriggerExit(engine::Collider& other) {
    if (other.isTrigger) return;
    Animal* h = horse();
    if (auto* rider = other.getComponentInParent<HorseRider>(); rider && h) rider->withdraw(*h);
}

}  // namespace pkg::horse
