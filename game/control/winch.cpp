/*
 * Arms, throws, draws and pulls the car's winch. Init prepares the parts and must run first, since
 * the arming, per-frame and physics entry points return early without it. StartWinch then lets a
 * tap in update place the hook, and EndWinch undoes both. While the hook is out, update rebuilds
 * the rope and leaves its last direction in winchForceDirection, which fixedUpdate turns into a
 * force on the car. previousDistance carries the held rope length from one physics step to the
 * next.
 */
#include "game/control/winch.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/media/line_renderer.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/camera/input_handler_virtual_camera.h"
#include "game/core/scene_refs.h"
#include "game/hub/game_manager.h"
#include "packages/vehicle/vehicle_controller.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kFlagLift = 0.05f;  // m above the tapped point
constexpr float kBendLift = 0.1f;   // m above an obstacle the rope bends over
constexpr float kThrottleOn = 0.1f;

// A plain normalize would divide by zero for a car at rest or a rope of no length; the zero vector
// instead makes dot products 0 and forces vanish.
glm::vec3 unitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > Winch::kMinLength ? v / length : glm::vec3(0.0f);
}

// Compass heading of an object's forward axis, degrees in 0..360 (0 along +z, 90 along +x).
float headingDegrees(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    // atan2 takes x before z so that zero lies along +z and angles grow towards +x; a car facing
    // -x gives -90, which becomes 270.
    float yaw = glm::degrees(std::atan2(f.x, f.z));
    if (yaw < 0.0f) yaw += 360.0f;
    return yaw;
}

}  // namespace

// The touch is looked up before the mouse is tested because the mouse branch may need its finger
// id. When both report a press, the mouse supplies the position.
bool Winch::WinchInput::GetWasTouched() {
    std::optional<engine::Touch> began;
    for (int i = 0; i < Input::touchCount() && !began; ++i) {
        if (const engine::Touch touch = Input::getTouch(i); touch.phase == engine::TouchPhase::Began) began = touch;
    }
    if (Input::getMouseButtonDown(0)) {
        position = Input::mousePosition();
        // Without a real mouse the mouse reading is the finger that just went down first.
        pointerId = began && !Input::mousePresent() ? began->fingerId : -1;
        return true;
    }
    if (!began) return false;
    position = glm::vec3(began->position, 0.0f);
    pointerId = began->fingerId;
    return true;
}

// Relies on pointerId, so GetWasTouched must have returned true on this object first. Nothing
// under the pointer counts as the world.
bool Winch::WinchInput::IsOverUi() const {
    const engine::GameObject* over = EventSystem::gameObjectUnderPointer(pointerId);
    return over && !over->getComponent<InputHandlerVirtualCamera>();
}

engine::Ref<Winch> Winch::Instance() {
    // A found winch is kept, so later calls skip the scene search; an unsuccessful search is
    // repeated on the next call.
    if (!instance) {
        if (engine::Runtime* runtime = engine::Runtime::currentOrNull()) {
            if (Winch* found = runtime->world().findObjectOfType<Winch>()) instance = found;
        }
    }
    return instance;
}

void Winch::awake() { instance = this; }

void Winch::onDestroy() {
    instance.reset();
    // Init took the flag out of the car, so it would outlive the car otherwise.
    if (winchFlag) engine::GameObject::destroy(winchFlag.get());
}

// A second run would turn the hook model by another 90 degrees, hence the guard. The car is
// weighed once here: a 1500 kg body with a 50 kg suspension body gives a truckMass of 1600.
void Winch::Init() {
    if (initialised_) return;
    initialised_ = true;
    const std::string& name = gameObject().name;
    if (winchFlag) {
        // The hook has to stay where it was thrown while the car moves, which a child of the car
        // would not do.
        winchFlag->transform().setParent(nullptr, true);
        winchFlag->setActive(false);
    } else {
        Debug::LogWarning("winch '" + name + "' has no hook flag; it cannot throw its hook");
    }
    setActive(winchModelNoProlink, false);
    setActive(winchModelWithProlink, true);
    if (proLinkModel) {
        // The model is authored lying on its side: its right axis becomes its up.
        engine::Transform& t = proLinkModel->transform();
        t.setRotation(t.rotation() * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    if (lineSegments < 3) {
        // Two ends and at least one bend point: the pull direction comes from the point before the winch.
        Debug::LogWarning("winch '" + name + "' has " + std::to_string(lineSegments) + " rope points; using 3");
        lineSegments = 3;
    }
    // drawRope indexes the first and last elements unchecked, so the size set here must stay at
    // least 3.
    rope_.assign(static_cast<std::size_t>(lineSegments), glm::vec3(0.0f));
    line = getComponent<engine::LineRenderer>();
    if (line) {
        line->setPositionCount(lineSegments);
    } else {
        Debug::LogWarning("winch '" + name + "' has no line renderer; its rope is not drawn");
    }
    winch = gameObject();
    engine::Transform* parent = transform().parent();
    truckRigidbody = parent ? parent->gameObject().getComponent<engine::RigidBody>() : nullptr;
    if (!truckRigidbody) Debug::LogWarning("winch '" + name + "' is not under a car body; it cannot pull");
    if (line) line->setEnabled(false);
    // The suspension body is optional: a car of one body counts only that.
    truckMass = (truckRigidbody ? truckRigidbody->mass : 0.0f) + 2.0f * (suspensionRigidbody ? suspensionRigidbody->mass : 0.0f);
}

void Winch::StartWinch() {
    if (!initialised_) return;
    isActive = true;
}

// While the hook is out the rope moves the car: its parking brake must not hold the wheels.
void Winch::holdCarWithParkingBrake(bool hold) {
    engine::GameObject* car = truckRigidbody ? &truckRigidbody->gameObject() : nullptr;
    if (auto* vehicle = car ? car->getComponent<pkg::vehicle::VehicleController>() : nullptr) vehicle->parkingBrake = hold;
}

void Winch::EndWinch() {
    if (!initialised_) return;
    // Read before isPlaced is cleared: ending a winch that was armed but never thrown must not put
    // the parking brake on.
    if (isPlaced) holdCarWithParkingBrake(true);
    isPlaced = false;
    if (winchFlag) winchFlag->setActive(false);
    setActive(winchModelNoProlink, false);
    setActive(winchModelWithProlink, true);
    isActive = false;
    if (line) line->setEnabled(false);
}

glm::vec3 Winch::flagPosition() const { return winchFlag ? winchFlag->transform().position() : glm::vec3(0.0f); }

glm::vec3 Winch::winchPosition() const { return winch ? winch->transform().position() : transform().position(); }

void Winch::update() {
    if (!initialised_) return;
    // The test order below matters: IsOverUi comes last because it needs the pointer id that
    // GetWasTouched fills in.
    WinchInput press;
    // A press on the race button (or any other control) drives the car; only the world takes the hook.
    if (press.GetWasTouched() && !isPlaced && isActive && !press.IsOverUi()) {
        if (!place(press.position)) return;
    }
    if (isPlaced) drawRope();
}

bool Winch::place(const glm::vec3& screenPoint) {
    if (!winchFlag) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        Debug::LogWarning("winch: no main camera to aim the hook with; the tap places nothing");
        return false;
    }
    // The ray starts at the camera, so maxWinchDistance limits the reach from there, not from the
    // winch.
    const engine::Ray ray = camera->screenPointToRay(screenPoint);
    // WinchBtnZeph stores this key when a winch use ends, so throws during the first use are held
    // to the tutorial mask.
    const int mask = Prefs::getInt("WinchObjectStart", 0) != 0 ? winchPointMask : WichPointaskTut;
    // The car's own body never takes the hook, whatever layer it is on.
    const auto hit = Physics::raycast(engine::RaycastQuery{.origin = ray.origin,
                                                           .direction = ray.direction,
                                                           .maxDistance = maxWinchDistance,
                                                           .layerMask = mask,
                                                           .ignoreBody = truckRigidbody.get()});
    // Both refusals come before any state changes, so the winch stays armed and the next tap can
    // try again.
    if (!hit) return false;
    if (hit->gameObject && hit->gameObject->layer() == kNoHookLayer) return false;

    isPlaced = true;
    holdCarWithParkingBrake(false);
    if (line) line->setEnabled(true);
    winchFlag->setActive(true);
    setActive(winchModelNoProlink, true);
    setActive(winchModelWithProlink, false);
    engine::Transform& flag = winchFlag->transform();
    flag.setPosition(hit->point + kUp * kFlagLift);
    GameManager* hub = GameManager::_instance.get();
    const engine::Transform& car = hub && hub->_selectedCar ? hub->_selectedCar->transform()
                                   : transform().parent()  ? *transform().parent()
                                                           : transform();
    // Only the car's heading is used, so the flag stands upright even when the car is tilted. A
    // heading of 90 turns the flag to 180.
    flag.setRotation(glm::angleAxis(glm::radians(headingDegrees(car) + 90.0f), kUp));
    // Measured after the flag has moved, so the rope starts with no slack to take up and the throw
    // itself does not tug the car.
    previousDistance = glm::distance(winchPosition(), flag.position());
    return true;
}

void Winch::drawRope() {
    const int n = static_cast<int>(rope_.size());
    const glm::vec3 w = winchPosition();
    rope_[0] = flagPosition();
    rope_[n - 1] = w;
    previousIndexPos = rope_[0];
    glm::vec3 firstPoint(0.0f);
    // Walks from hook to winch. With 15 points and no obstacle, point i lies i/15 of the way
    // along. Since there are at least 3 points, the loop runs at least once and sets both
    // firstPoint and the pull direction.
    for (int i = 1; i <= n - 2; ++i) {
        const glm::vec3 d = w - previousIndexPos;
        const auto hit = Physics::raycast(engine::RaycastQuery{.origin = previousIndexPos,
                                                               .direction = d,
                                                               .maxDistance = glm::length(d),
                                                               .layerMask = objectMask,
                                                               .ignoreBody = truckRigidbody.get()});
        glm::vec3 p;
        if (hit) {
            p = hit->point + kUp * kBendLift;
            // Later points start from this bend, so the next ray looks for obstacles between here
            // and the winch.
            previousIndexPos = p;
        } else {
            // The share of the whole rope's index, from wherever the rope last bent.
            const float t = std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
            p = previousIndexPos + (w - previousIndexPos) * t;
        }
        if (i == 1) firstPoint = p;
        // Only the direction matters, as the length is normalised later. On a straight 15 m rope
        // this point is 13 m from the hook, leaving a 2 m vector from the winch towards it. After
        // a bend it points at the bend instead.
        if (i == n - 2) winchForceDirection = p - w;
        rope_[i] = p;
    }
    if (line) line->setPositions(rope_);
    if (proLinkModel) {
        engine::Transform& hook = proLinkModel->transform();
        const glm::vec3 away = hook.position() - firstPoint;
        if (glm::length(away) > kMinLength) {
            hook.lookAt(hook.position() + away);
            // Repeated after each lookAt, which replaces the whole rotation including any earlier
            // roll.
            hook.rotate({0.0f, 0.0f, 90.0f});
        }
    }
}

Winch::PullStep Winch::pullStep(float throttle, int gear, glm::vec3 velocity, float distance) const {
    // Starts as no pull with the held length unchanged; the branches below alter only what they
    // need.
    PullStep out{0.0f, previousDistance};
    const glm::vec3 direction = unitOrZero(winchForceDirection);
    // True when the car moves away from the next rope point. Such motion is resisted at any speed,
    // while the speed limits apply otherwise.
    const bool movingAgainst = glm::dot(unitOrZero(velocity), direction) < 0.0f;
    const float speedSquared = glm::dot(velocity, velocity);
    // Stretch beyond the held length, full at half a metre: 0.2 m over gives 0.4.
    const float slack = std::clamp(2.0f * (distance - previousDistance), 0.0f, 1.0f);
    if (throttle > kThrottleOn && gear >= 1) {
        // With the default maxSpeed of 10, reeling in stops at about 3.2 m/s.
        if (speedSquared < maxSpeed || movingAgainst) {
            out.share = std::min(distance, 1.0f);  // eases off in the last metre
            // Reeling in can only shorten the rope: held at 20 m, a distance of 19.5 becomes the
            // new length, while 20.3 leaves it at 20.
            out.ropeLength = std::min(previousDistance, distance);
        }
    } else if (throttle > kThrottleOn) {
        // Driving away in neutral or reverse pays the rope out, up to the winch's reach.
        if (distance <= maxWinchDistance) {
            out.ropeLength = distance;
        } else {
            // The length is no longer updated here, so stretch builds up and the pull grows to at
            // most twice the normal share.
            out.share = 2.0f * slack;
        }
    } else if (distance > previousDistance && (speedSquared < maxSpeed * 0.5f || movingAgainst)) {
        // Off the throttle the winch holds rather than reels: it resists stretch but keeps the
        // length.
        out.share = slack;
    }
    return out;
}

void Winch::fixedUpdate() {
    if (!initialised_ || !isPlaced || !truckRigidbody || !winchFlag) return;
    engine::RigidBody& body = *truckRigidbody;
    const glm::vec3 w = winchPosition();
    const float distance = glm::distance(w, flagPosition());
    // Feeds both the pull's size and the choice in pullStep. At rest with 1600 kg, gravity 9.81, a
    // 0.02 s step and forceOfWinch 2, the pull is about 628.
    const glm::vec3 velocity = body.velocity();
    // At rest this gives forceOfWinch times the weight of truckMass over the step.
    const float pull = truckMass * glm::length(velocity + Physics::gravity()) * Time::fixedDeltaTime() * forceOfWinch;
    float throttle = 0.0f;
    int gear = 0;
    GameManager* hub = GameManager::_instance.get();
    if (hub && hub->vehicle) {
        throttle = hub->vehicle->throttleInput();
        gear = hub->vehicle->transmission.gear();
    } else if (!warnedNoCar_) {
        warnedNoCar_ = true;
        Debug::LogWarning("winch: no hub car to read the throttle and gear from; pulling as if off the throttle");
    }
    const PullStep step = pullStep(throttle, gear, velocity, distance);
    // pullStep is const and only proposes the length; storing it here makes it the reference for
    // the next step.
    previousDistance = step.ropeLength;
    // Applied at the winch rather than the centre of mass, so the pull can also turn the car.
    if (step.share > 0.0f) body.addForceAtPosition(step.share * pull * unitOrZero(winchForceDirection), w, forceMode);
}
