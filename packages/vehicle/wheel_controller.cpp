#include "packages/vehicle/wheel_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pkg::vehicle {

namespace {
constexpr float kMinRadius = 0.05f;  // m; keeps the spin maths finite for bad data
// A spring pressed to nothing leaves the tyre as the bump stop, this many times stiffer than
// the spring and this many times more damped than the damper, so a hard landing or a wheel
// mount that starts inside the tyre is caught without a bounce.
constexpr float kBumpStopFactor = 10.0f;
constexpr float kBumpStopDamping = 5.0f;
}

float WheelController::rpm() const { return spin_ * 60.0f / (2.0f * std::numbers::pi_v<float>); }

float WheelController::inertia() const {
    const float r = std::max(radius, kMinRadius);
    return 0.5f * std::max(mass, 1.0f) * r * r;
}

float WheelController::travel() const { return std::isfinite(maxSpringLength) ? std::max(maxSpringLength, 0.0f) : 0.0f; }

const FrictionPreset& WheelController::activeFrictionPreset() const {
    return frictionPreset ? *frictionPreset : FrictionPreset::fallback();
}

void WheelController::castSuspension(const engine::RigidBody& body) {
    up_ = body.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    mountPoint_ = transform().position();
    const float r = std::max(radius, kMinRadius);

    engine::RaycastQuery query;
    query.origin = mountPoint_;
    query.direction = -up_;
    query.maxDistance = travel() + r;
    query.layerMask = layerMask;
    query.ignoreBody = &body;
    const auto hit = Physics::raycast(query);

    grounded_ = hit.has_value();
    if (!grounded_) {
        springLength_ = travel();
        bottomedOut_ = 0.0f;
        load_ = 0.0f;
        ground_.reset();
        groundBody_.reset();
        return;
    }
    springLength_ = std::clamp(hit->distance - r, 0.0f, travel());
    bottomedOut_ = std::max(0.0f, r - hit->distance);
    contactPoint_ = hit->point;
    contactNormal_ = hit->normal;
    ground_ = hit->gameObject;
    groundBody_ = hit->rigidBody;
}

void WheelController::applySuspension(engine::RigidBody& body) {
    if (!grounded_) return;
    const float compression = travel() - springLength_;  // m
    glm::vec3 mountVelocity = body.pointVelocity(mountPoint_);
    if (engine::RigidBody* g = groundBody_.get()) mountVelocity -= g->pointVelocity(contactPoint_);
    const float compressionRate = glm::dot(mountVelocity, -up_);  // m/s, positive while compressing
    // The spring only pushes: a wheel dropping into a dip does not pull the body down.
    const float spring = std::max(0.0f, springStiffness * compression + damperStiffness * compressionRate);
    float bumpStop = 0.0f;
    if (bottomedOut_ > 0.0f) {
        bumpStop = std::max(0.0f, kBumpStopFactor * std::max(springStiffness, 0.0f) * bottomedOut_ +
                                      kBumpStopDamping * std::max(damperStiffness, 0.0f) * compressionRate);
    }
    load_ = spring + bumpStop;
    if (!std::isfinite(load_)) load_ = 0.0f;
    body.addForceAtPosition(up_ * load_, mountPoint_);
    if (engine::RigidBody* g = groundBody_.get()) g->addForceAtPosition(-up_ * load_, contactPoint_);
}

}  // namespace pkg::vehicle
