#include "packages/vehicle/contact_solver.h"

#include "packages/vehicle/powertrain.h"
#include "packages/vehicle/wheel_controller.h"

#include "engine/physics/physics.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

namespace {

constexpr float kMaxSpin = 600.0f;        // rad/s; a wheel in the air cannot spin up without end
constexpr float kAirSpinDamping = 0.3f;   // 1/s: bearing friction of a wheel off the ground
constexpr float kMinRadius = 0.05f;
constexpr float kRegripSlip = 0.3f;       // m/s of tread slip below which a sliding tyre grips again
// A held tread takes hold of the ground where its patch moves slower than this (m/s).
constexpr float kAnchorSpeed = 0.1f;
// Farther than this from its ground point (m), a held tread lets go of it and takes hold where it
// is: the car was shoved past its grip.
constexpr float kAnchorSlack = 0.02f;
constexpr float kAnchorPull = 0.8f;       // share of the way back to its ground point per step
constexpr float kMaxCreep = 0.1f;         // m/s, the fastest a held tread creeps back
constexpr float kNudge = 0.0005f;         // m off its ground point that counts as pushed

struct Row {
    WheelController* wheel;
    float radius;      // m
    float treadMass;   // kg: the wheel's inertia seen at the tread, I / r^2
    float resist;      // N s of brake and rolling resistance available this step
    float braked = 0.0f;
    // Only for grounded wheels:
    glm::vec3 arm{0.0f};      // contact point from the centre of mass
    glm::vec3 forward{0.0f};  // along the tread, in the ground plane
    glm::vec3 side{0.0f};     // to the wheel's right, in the ground plane
    float massForward = 0.0f; // kg: the body's mass as felt at the contact along forward
    float massSide = 0.0f;
    float bound = 0.0f;       // N s of grip along the tread this step
    float total = 0.0f;       // N s of peak grip in all directions
    float sideGrip = 1.0f;
    float along = 0.0f;       // N s accumulated along the tread
    float across = 0.0f;      // N s accumulated sideways
    float creepForward = 0.0f;  // m/s the held tread is to end the step with, back toward its ground point
    float creepSide = 0.0f;
    bool grounded = false;
};

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

bool ContactSolver::solve(engine::RigidBody& body, const std::vector<WheelController*>& wheels, Powertrain* powertrain,
                          float dt, bool holdPlace) {
    if (dt <= 0.0f || wheels.empty()) return false;
    const float mass = std::max(body.mass, 1e-3f);
    const float invMass = 1.0f / mass;
    const glm::mat3 rot = glm::mat3_cast(body.rotation());
    const glm::vec3 inertia = body.inertiaTensor();
    const glm::vec3 invInertiaLocal(inertia.x > 0.0f ? 1.0f / inertia.x : 0.0f, inertia.y > 0.0f ? 1.0f / inertia.y : 0.0f,
                                    inertia.z > 0.0f ? 1.0f / inertia.z : 0.0f);
    const glm::mat3 invInertia = rot * glm::mat3(glm::vec3(invInertiaLocal.x, 0, 0), glm::vec3(0, invInertiaLocal.y, 0),
                                                 glm::vec3(0, 0, invInertiaLocal.z)) *
                                 glm::transpose(rot);
    const glm::vec3 com = body.worldCenterOfMass();

    // The body's velocity at the end of the step before the treads act.
    glm::vec3 v = body.velocity();
    glm::vec3 w = body.angularVelocity();
    if (body.useGravity) v += Physics::gravity() * dt;
    for (WheelController* wheel : wheels) {
        if (!wheel->isGrounded()) continue;
        const glm::vec3 push = wheel->up_ * wheel->load() * dt;
        v += push * invMass;
        w += invInertia * glm::cross(wheel->mountPoint_ - com, push);
    }
    auto applyImpulse = [&](const glm::vec3& arm, const glm::vec3& impulse) {
        v += impulse * invMass;
        w += invInertia * glm::cross(arm, impulse);
    };
    auto massAlong = [&](const glm::vec3& arm, const glm::vec3& dir) {
        const glm::vec3 c = glm::cross(arm, dir);
        const float k = invMass + glm::dot(c, invInertia * c);
        return k > 0.0f ? 1.0f / k : 0.0f;
    };

    // A held car's treads keep their ground points together: one let go (shoved past its grip,
    // moved by code, off the ground) and they all take hold afresh, once every patch is at rest,
    // so no tread drags the others toward a point the car has left.
    bool keepHold = holdPlace;
    bool atRest = holdPlace;
    for (WheelController* wheel : wheels) {
        if (!holdPlace) break;
        if (!wheel->isGrounded() || wheel->groundBody_ || wheel->load() <= 0.0f) {
            keepHold = atRest = false;
            break;
        }
        const glm::vec3 n = wheel->contactNormal();
        const glm::vec3 patch = v + glm::cross(w, wheel->contactPoint() - com);
        if (glm::length(patch - n * glm::dot(patch, n)) >= kAnchorSpeed) atRest = false;
        const glm::vec3 off = wheel->contactPoint() - wheel->anchor_;
        if (!wheel->anchored_ || glm::length(off - n * glm::dot(off, n)) > kAnchorSlack) keepHold = false;
    }
    for (WheelController* wheel : wheels) {
        if (keepHold) continue;
        wheel->anchored_ = atRest;
        wheel->anchor_ = wheel->contactPoint();
    }
    // The velocity a held tread is to end the step with: back toward its ground point.
    bool pushed = false;
    auto holdGround = [&](Row& row, const WheelController& wheel) {
        if (!row.grounded || !wheel.anchored_) return;
        const glm::vec3 off = wheel.contactPoint() - wheel.anchor_;
        if (glm::length(off - wheel.contactNormal() * glm::dot(off, wheel.contactNormal())) > kNudge) pushed = true;
        glm::vec2 creep = -kAnchorPull * glm::vec2(glm::dot(off, row.forward), glm::dot(off, row.side)) / dt;
        if (const float fast = glm::length(creep); fast > kMaxCreep) creep *= kMaxCreep / fast;
        row.creepForward = creep.x;
        row.creepSide = creep.y;
    };

    const glm::vec3 bodyForward = rot * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 bodyRight = rot * glm::vec3(1.0f, 0.0f, 0.0f);
    std::vector<Row> rows;
    rows.reserve(wheels.size());
    for (WheelController* wheel : wheels) {
        Row row{wheel, std::max(finiteOr(wheel->radius, kMinRadius), kMinRadius), 0.0f, 0.0f};
        row.treadMass = wheel->inertia() / (row.radius * row.radius);
        // The powertrain's torque spins the wheel first; the ground then takes what it can.
        const float spun = wheel->angularVelocity() + dt * finiteOr(wheel->driveTorque(), 0.0f) / wheel->inertia();
        wheel->setAngularVelocity(std::clamp(spun, -kMaxSpin, kMaxSpin));
        const float load = wheel->isGrounded() ? wheel->load() : 0.0f;
        const float rolling = std::max(0.0f, finiteOr(wheel->rollingResistance * wheel->rollingResistanceMultiplier, 0.0f));
        row.resist = (std::abs(finiteOr(wheel->brakeTorque(), 0.0f)) / row.radius + rolling * load) * dt;

        if (wheel->isGrounded() && load > 0.0f) {
            const glm::vec3 n = wheel->contactNormal();
            const float steer = glm::radians(finiteOr(wheel->steerAngle(), 0.0f));
            const glm::vec3 heading = std::cos(steer) * bodyForward + std::sin(steer) * bodyRight;
            const glm::vec3 inPlane = heading - n * glm::dot(heading, n);
            if (glm::dot(inPlane, inPlane) > 1e-6f) {
                row.grounded = true;
                row.forward = glm::normalize(inPlane);
                row.side = glm::cross(n, row.forward);
                row.arm = wheel->contactPoint() - com;
                row.massForward = massAlong(row.arm, row.forward);
                row.massSide = massAlong(row.arm, row.side);
                const FrictionPreset& grip = wheel->activeFrictionPreset();
                const float peak = std::max(0.0f, finiteOr(grip.peakFriction, 0.0f));
                const float sliding = std::max(0.0f, finiteOr(grip.slidingFriction, 0.0f));
                row.bound = (wheel->sliding_ ? sliding : peak) * load * dt;
                row.total = std::max(peak, sliding) * load * dt;
                row.sideGrip = std::max(0.0f, finiteOr(grip.lateralGrip, 1.0f)) *
                               std::cos(glm::radians(std::clamp(finiteOr(wheel->camber, 0.0f), -80.0f, 80.0f)));
            }
        }
        holdGround(row, *wheel);
        rows.push_back(row);
    }

    if (powertrain) powertrain->beginStep();
    for (int pass = 0; pass < kIterations; ++pass) {
        for (Row& row : rows) {
            WheelController& wheel = *row.wheel;
            const float lowest = -row.resist - row.braked;  // what the brake may still add this step
            const float highest = row.resist - row.braked;
            const float tread = wheel.angularVelocity() * row.radius;
            if (!row.grounded) {
                // Axle friction alone: it stops the spin as far as it can hold.
                const float held = std::clamp(tread * row.treadMass, lowest, highest);
                row.braked += held;
                wheel.setAngularVelocity((tread - held / row.treadMass) / row.radius);
                continue;
            }
            // Along the tread, brake and ground together: first as if the tread holds the ground
            // (wheel and body end at one speed, which the brake pulls toward rest as far as it can).
            const float ground = glm::dot(v + glm::cross(w, row.arm), row.forward) - row.creepForward;
            const float momentum = row.treadMass * tread + row.massForward * ground;
            float held = std::clamp(momentum, lowest, highest);
            const float common = (momentum - held) / (row.treadMass + row.massForward);
            float pull = row.massForward * (common - ground);
            float spun = common;
            if (std::abs(row.along + pull) > row.bound) {
                // More than the tyre can give: it slides with all its grip, and the brake then
                // does what it can against the spin that is left.
                pull = std::clamp(row.along + pull, -row.bound, row.bound) - row.along;
                const float left = tread - pull / row.treadMass;
                held = std::clamp(left * row.treadMass, lowest, highest);
                spun = left - held / row.treadMass;
            }
            row.braked += held;
            row.along += pull;
            wheel.setAngularVelocity(spun / row.radius);
            applyImpulse(row.arm, row.forward * pull);
            // Sideways, with the grip the tread has left (a friction circle).
            {
                const float sideways = glm::dot(v + glm::cross(w, row.arm), row.side) - row.creepSide;
                const float left = std::sqrt(std::max(0.0f, row.total * row.total - row.along * row.along)) * row.sideGrip;
                const float next = std::clamp(row.across - sideways * row.massSide, -left, left);
                const float applied = next - row.across;
                row.across = next;
                applyImpulse(row.arm, row.side * applied);
            }
        }
        if (powertrain) powertrain->couple(dt);
    }

    for (Row& row : rows) {
        WheelController& wheel = *row.wheel;
        wheel.setAngularVelocity(std::clamp(wheel.angularVelocity(), -kMaxSpin, kMaxSpin));
        if (!row.grounded) {
            wheel.setAngularVelocity(wheel.angularVelocity() / (1.0f + kAirSpinDamping * dt));
            wheel.slip_ = 0.0f;
            wheel.lateralSlip_ = 0.0f;
            wheel.sliding_ = false;
            continue;
        }
        const glm::vec3 impulse = row.forward * row.along + row.side * row.across;
        const glm::vec3 point = wheel.contactPoint();
        body.addForceAtPosition(impulse / dt, point);
        if (engine::RigidBody* g = wheel.groundBody_.get()) g->addForceAtPosition(-impulse / dt, point);
        const glm::vec3 after = v + glm::cross(w, row.arm);
        wheel.slip_ = wheel.angularVelocity() * row.radius - glm::dot(after, row.forward);
        wheel.lateralSlip_ = glm::dot(after, row.side);
        // A tread at its bound that ends the step turning with the ground has caught hold again.
        wheel.sliding_ = row.bound > 0.0f && std::abs(row.along) >= 0.999f * row.bound && std::abs(wheel.slip_) > kRegripSlip;
    }
    return pushed;
}

}  // namespace pkg::vehicle
