/*
 * Seats the character on a horse and puts it back on foot. Mount triggers fill inReach_ through
 * offer and withdraw; mount copies that horse into horse_, and dismount clears both. What mount
 * switches off on the body and the controller is remembered first, so dismount can put back
 * exactly that. Whatever may change which button applies ends in refreshButtons, which update also
 * runs each frame.
 */
#include "packages/horse/horse_rider.h"

#include "packages/character/locomotion.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/animal.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"

namespace pkg::horse {

namespace {
constexpr float kGroundSearch = 2.0f;  // m above and below the dismount point searched for ground
}

void HorseRider::awake() {
    if (!animator) animator = getComponentInChildren<engine::Animator>(true);
}

void HorseRider::start() { refreshButtons(); }

// Polled because a horse in reach can be destroyed, deactivated or taken by another rider without
// a call to this object.
void HorseRider::update() { refreshButtons(); }

// Switched off, it no longer runs update: the buttons go now.
void HorseRider::onDisable() { refreshButtons(); }

void HorseRider::setHeld(bool held) {
    held_ = held;
    refreshButtons();
}

// Judged afresh on each call, since the stored horse may have changed after it was offered. A
// horse that already has this rider still counts.
Animal* HorseRider::horseInReach() const {
    Animal* h = inReach_.get();
    if (!h || !h->gameObject().activeInHierarchy()) return nullptr;
    if (h->rider() && h->rider() != this) return nullptr;
    return h;
}

void HorseRider::offer(Animal& horse) {
    inReach_ = &horse;
    refreshButtons();
}

void HorseRider::withdraw(Animal& horse) {
    // Only the horse now on offer is cleared. With overlapping areas, entering B and then leaving
    // A must keep B.
    if (inReach_.get() == &horse) inReach_.reset();
    refreshButtons();
}

void HorseRider::mount() {
    if (seated_ || !free()) return;
    Animal* h = horseInReach();
    if (!h) return;
    if (auto* controller = getComponent<character::ThirdPersonController>()) {
        // Remembered so that a controller that was already off before mounting stays off after
        // dismounting.
        controllerWasEnabled_ = controller->enabled();
        controller->setEnabled(false);
    }
    if (auto* rb = getComponent<engine::RigidBody>()) {
        saved_ = {rb->isKinematic, rb->useGravity, rb->detectCollisions, rb->constraints};
        rb->isKinematic = true;
        rb->useGravity = false;
        rb->detectCollisions = false;
    }
    transform().setParent(&h->seat(), false);
    // The zero offset and identity rotation put the character's origin exactly on the seat, facing
    // as the seat does.
    transform().setLocalPosition(glm::vec3(0.0f));
    transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    h->seatRider(*this);
    horse_ = h;
    seated_ = true;
    if (engine::Animator* a = animator.get(); a && a->hasParameter(ridingBool)) a->setBool(ridingBool, true);
    refreshButtons();
    // Raised last, so listeners find the rider seated and the buttons already switched.
    mounted.invoke(*h);
}

void HorseRider::dismount() {
    if (!seated_ || !free()) return;
    // Null when the horse was destroyed under the rider. The character is then freed where it is,
    // its body and controller are restored, and dismounted is not raised.
    Animal* h = horse_.get();
    seated_ = false;
    horse_.reset();
    // The horse has to be offered again before it can be remounted.
    inReach_.reset();
    transform().setParent(nullptr, true);
    if (h) {
        placeBeside(*h);
        h->unseatRider();
    }
    if (auto* rb = getComponent<engine::RigidBody>()) {
        rb->isKinematic = saved_.isKinematic;
        rb->useGravity = saved_.useGravity;
        rb->detectCollisions = saved_.detectCollisions;
        rb->constraints = saved_.constraints;
        rb->setVelocity(glm::vec3(0.0f));
    }
    if (auto* controller = getComponent<character::ThirdPersonController>(); controller && controllerWasEnabled_) {
        controller->setEnabled(true);
    }
    if (engine::Animator* a = animator.get(); a && a->hasParameter(ridingBool)) a->setBool(ridingBool, false);
    refreshButtons();
    if (h) dismounted.invoke(*h);
}

void HorseRider::jump() {
    if (Animal* h = horse_.get(); seated_ && h) h->jump();
}

void HorseRider::sprint() {
    if (Animal* h = horse_.get(); seated_ && h) h->toggleSprint();
}

void HorseRider::placeBeside(Animal& horse) {
    const engine::Transform& ht = horse.transform();
    glm::vec3 p = ht.position() + ht.rotation() * horse.dismountOffset;
    // Feet on whatever ground lies there (the character's origin is at its feet).
    engine::RaycastQuery query;
    query.origin = p + glm::vec3(0.0f, kGroundSearch, 0.0f);
    query.direction = glm::vec3(0.0f, -1.0f, 0.0f);
    query.maxDistance = 2.0f * kGroundSearch;
    const engine::RigidBody* own = getComponent<engine::RigidBody>();
    const engine::RigidBody* horseBody = horse.getComponent<engine::RigidBody>();
    // The first hit that passes both filters sets the height. With p.y at 5 the ray runs from 7
    // down to 3; if nothing passes, p keeps the height the offset gave it.
    for (const engine::RaycastHit& hit : Physics::world().raycastAll(query)) {
        // The null test comes first because own and horseBody may be null themselves: ground
        // without a body would otherwise equal them and be skipped.
        if (hit.rigidBody && (hit.rigidBody == own || hit.rigidBody == horseBody)) continue;
        if (hit.gameObject && hit.gameObject->compareTag(kAnimalTag)) continue;
        p.y = hit.point.y;
        break;
    }
    // Only the heading is taken over, so a horse standing on a slope does not leave the character
    // tilted.
    transform().setPositionAndRotation(p, character::yawRotation(character::yawOf(ht.rotation())));
}

void HorseRider::refreshButtons() {
    // 1 is mount, 2 is dismount, 0 is neither; 3 cannot occur because canMount needs an unseated
    // rider. As shown_ starts at -1, the first call writes both buttons whatever their state in
    // the scene.
    const int state = (canMount() ? 1 : 0) | (seated_ && free() ? 2 : 0);
    if (state == shown_) return;
    shown_ = state;
    showButton(mountButton.get(), (state & 1) != 0);
    showButton(dismountButton.get(), (state & 2) != 0);
}

void HorseRider::showButton(engine::Button* button, bool on) {
    if (!button) return;
    button->interactable = on;
    // Its image and its label: a hidden button shows no caption either.
    if (button->targetGraphic) button->targetGraphic->setEnabled(on);
    for (engine::Graphic* g : button->gameObject().getComponentsInChildren<engine::Graphic>(true)) g->setEnabled(on);
}

}  // namespace pkg::horse
