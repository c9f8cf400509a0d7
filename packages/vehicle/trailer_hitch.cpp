/*
 * Couples a car to a trailer and holds the two points together with one impulse per physics step.
 * Attaching links both sides, the hitch's attached_ and the trailer's hitch_, and the two must
 * change together. hadTrailer_ outlives the trailer itself, which lets the fixed step notice that
 * a hitched trailer was destroyed and still raise onDetach. The joint reads both bodies' mass,
 * inertia and point velocities to find the impulse that cancels their relative motion and closes
 * part of the gap.
 */
#include "packages/vehicle/trailer_hitch.h"

#include "packages/vehicle/trailer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"

#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace pkg::vehicle {

namespace {

// How a body answers an impulse at a point: the 3x3 map from impulse to the point's change of
// velocity (inverse mass plus the turning part). Zero for a body that does not move.
glm::mat3 pointResponse(const engine::RigidBody& body, const glm::vec3& point) {
    if (body.isKinematic || !body.isActiveAndEnabled()) return glm::mat3(0.0f);
    const float invMass = 1.0f / std::max(body.mass, 1e-3f);
    const glm::mat3 rot = glm::mat3_cast(body.rotation());
    const glm::vec3 i = body.inertiaTensor();
    // An axis with no inertia gets an inverse of 0, so the body does not turn about it and nothing
    // divides by zero.
    const glm::mat3 invLocal(glm::vec3(i.x > 0 ? 1 / i.x : 0, 0, 0), glm::vec3(0, i.y > 0 ? 1 / i.y : 0, 0),
                             glm::vec3(0, 0, i.z > 0 ? 1 / i.z : 0));
    // Takes the inverse inertia from the body's axes to world axes, where the lever arm and the
    // impulse are given.
    const glm::mat3 invInertia = rot * invLocal * glm::transpose(rot);
    const glm::vec3 r = point - body.worldCenterOfMass();
    // skew(r) x = r x x (glm is column-major)
    const glm::mat3 skew(glm::vec3(0, r.z, -r.y), glm::vec3(-r.z, 0, r.x), glm::vec3(r.y, -r.x, 0));
    // An impulse J turns the body by invInertia * (r x J), which moves the point by that turn x r;
    // swapping the cross product gives the minus sign.
    return glm::mat3(invMass) - skew * invInertia * skew;
}

}  // namespace

glm::vec3 TrailerHitch::worldPoint() const { return transform().transformPoint(point); }

engine::RigidBody* TrailerHitch::carBody() const { return getComponentInParent<engine::RigidBody>(); }

bool TrailerHitch::attachTrailer() {
    // A trailer set by hand is taken whatever its distance; only the search below keeps to
    // attachDistance.
    if (Trailer* chosen = trailer.get()) return attachTrailer(*chosen);
    Trailer* nearest = nullptr;
    float best = attachDistance;
    const glm::vec3 here = worldPoint();
    for (Trailer* t : engine::World::current().findObjectsOfType<Trailer>()) {
        // Skips trailers held by another hitch, but keeps this hitch's own, for which the attach
        // then succeeds without a second event.
        if (!t->isActiveAndEnabled() || (t->isHitched() && t->hitch() != this)) continue;
        const float d = glm::distance(t->worldCouplingPoint(), here);
        if (d <= best) {
            best = d;
            nearest = t;
        }
    }
    return nearest && attachTrailer(*nearest);
}

bool TrailerHitch::attachTrailer(Trailer& t) {
    if (attached_.get() == &t) return true;
    if (attached_) detachTrailer();
    // The other hitch lets go through its own detachTrailer(), so its state is cleared and its
    // onDetach fires before the trailer's link is overwritten.
    if (TrailerHitch* other = t.hitch(); other && other != this) other->detachTrailer();
    attached_ = engine::Ref<Trailer>(t);
    t.hitch_ = engine::Ref<TrailerHitch>(this);
    hadTrailer_ = true;
    onAttach.invoke();
    return true;
}

void TrailerHitch::detachTrailer() {
    if (Trailer* t = attached_.get()) t->hitch_.reset();
    if (!hadTrailer_) return;
    drop();
}

void TrailerHitch::drop() {
    // State is cleared before the event, so a listener already sees the hitch as free.
    attached_.reset();
    hadTrailer_ = false;
    onDetach.invoke();
}

void TrailerHitch::onDestroy() {
    // Frees the trailer, which then counts as parked again, without raising onDetach.
    if (Trailer* t = attached_.get()) t->hitch_.reset();
    attached_.reset();
    hadTrailer_ = false;
}

void TrailerHitch::fixedUpdate() {
    Trailer* t = attached_.get();
    if (!t) {
        if (hadTrailer_) drop();  // destroyed while hitched
        return;
    }
    engine::RigidBody* car = carBody();
    engine::RigidBody* towed = t->body();
    // A switched-off trailer or body suspends the joint but keeps the link, so it takes hold again
    // once switched on.
    if (!car || !towed || !t->isActiveAndEnabled() || !towed->isActiveAndEnabled()) return;

    const glm::vec3 a = worldPoint();
    const glm::vec3 b = t->worldCouplingPoint();
    // The responses add up because the same impulse pushes the two bodies in opposite directions.
    const glm::mat3 k = pointResponse(*car, a) + pointResponse(*towed, b);
    if (std::abs(glm::determinant(k)) < 1e-12f) return;  // neither side can move
    const float dt = engine::Runtime::current().time().deltaTime();
    // With a 0.05 m gap, a share of 0.2 and a step of 0.02 s this asks for 0.5 m/s. A 1 m gap
    // would ask for 10 m/s and is scaled down to maxClosingSpeed, keeping its direction.
    glm::vec3 closing = (a - b) * (gapClosing / std::max(dt, 1e-4f));
    const float speed = glm::length(closing);
    if (speed > maxClosingSpeed) closing *= maxClosingSpeed / speed;
    // The impulse on the trailer that makes both points move alike, plus the closing speed.
    const glm::vec3 relative = towed->pointVelocity(b) - car->pointVelocity(a);
    const glm::vec3 impulse = glm::inverse(k) * (closing - relative);
    // Equal and opposite impulses keep the pair's total momentum unchanged, so the joint itself
    // cannot push the train along.
    towed->addForceAtPosition(impulse, b, engine::ForceMode::Impulse);
    car->addForceAtPosition(-impulse, a, engine::ForceMode::Impulse);
}

}  // namespace pkg::vehicle
