#pragma once
// A wheel on a raycast suspension. Its object is the mount point, the top of the spring: the
// spring runs from there along the car's down axis and the wheel hangs at its end, so the tread
// meets the ground springLength() + radius below the mount. The wheel never moves its own
// transform; the vehicle (or trailer) that owns it steps it each fixed step:
//   castSuspension  -> the ray, the spring length, what it stands on
//   applySuspension -> spring and damper push the body up at the mount (the wheel's load)
//   then the owner's ContactSolver turns drive, brake and grip into tread forces and spin.
// Units: metres, seconds, kilograms, newtons; angles in degrees unless a name says radians.

#include "packages/vehicle/friction_preset.h"
#include "packages/vehicle/surface.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class RigidBody;
}

namespace pkg::vehicle {

class WheelController : public engine::Behaviour {
public:
    float radius = 0.35f;             ///< m
    float width = 0.25f;              ///< m, tread width
    float mass = 20.0f;               ///< kg; spins like a disc of this mass (0.5 m r^2)
    float maxSpringLength = 0.4214f;  ///< m of spring below the mount at full extension
    float springStiffness = 35000.0f; ///< N/m
    float damperStiffness = 3500.0f;  ///< N s/m, compression and rebound alike
    float camber = 0.0f;              ///< degrees; a tilted tread grips a little less sideways
    bool steered = false;             ///< turned by the steering
    float rollingResistance = 0.015f; ///< resisting force = this x multiplier x load
    float rollingResistanceMultiplier = 1.0f;  ///< set from the surface under the wheel
    std::shared_ptr<const FrictionPreset> frictionPreset;  ///< null: FrictionPreset::fallback()
    int layerMask = engine::physics_layers::All;          ///< what the wheel can stand on

    // The surface the ground detection found under the wheel last (-1 and null: none).
    int surfaceMapIndex = -1;
    std::shared_ptr<const SurfacePreset> surfacePreset;

    bool isGrounded() const { return grounded_; }
    float springLength() const { return springLength_; }  ///< m, current
    float load() const { return load_; }                  ///< N the spring presses the tread down with
    float angularVelocity() const { return spin_; }       ///< rad/s, positive rolls forward
    void setAngularVelocity(float radiansPerSecond) { spin_ = radiansPerSecond; }
    float rpm() const;
    float steerAngle() const { return steerAngle_; }      ///< degrees, positive to the right
    float driveTorque() const { return driveTorque_; }    ///< N m the powertrain gave it this step
    float brakeTorque() const { return brakeTorque_; }    ///< N m the brakes gave it this step
    // Tread speed minus ground speed along the wheel (m/s) after the last step; 0 when rolling.
    float longitudinalSlip() const { return slip_; }
    float lateralSlip() const { return lateralSlip_; }    ///< m/s sideways at the contact
    bool isSliding() const { return sliding_; }           ///< the tread lost its hold last step
    float inertia() const;                                ///< kg m^2 about the axle
    glm::vec3 contactPoint() const { return contactPoint_; }    ///< world; meaningful when grounded
    glm::vec3 contactNormal() const { return contactNormal_; }
    engine::GameObject* groundObject() const { return ground_.get(); }
    const FrictionPreset& activeFrictionPreset() const;

    // --- Stepping, called by the owner each fixed step ---
    void castSuspension(const engine::RigidBody& body);
    void applySuspension(engine::RigidBody& body);
    void setSteerAngle(float degrees) { steerAngle_ = degrees; }
    void setDriveTorque(float newtonMetres) { driveTorque_ = newtonMetres; }
    void setBrakeTorque(float newtonMetres) { brakeTorque_ = newtonMetres; }

private:
    friend class ContactSolver;

    float travel() const;  // maxSpringLength, never negative

    bool grounded_ = false;
    float springLength_ = 0.0f;
    float bottomedOut_ = 0.0f;  // m the mount has come closer to the ground than the radius
    float load_ = 0.0f;
    float spin_ = 0.0f;
    float steerAngle_ = 0.0f;
    float driveTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float slip_ = 0.0f;
    float lateralSlip_ = 0.0f;
    bool sliding_ = false;
    // Parked, the tread keeps hold of the ground point it came to rest on (world space; static
    // ground only): what a shove moved it by, the next step's grip pulls back.
    bool anchored_ = false;
    glm::vec3 anchor_{0.0f};
    glm::vec3 mountPoint_{0.0f};
    glm::vec3 contactPoint_{0.0f};
    glm::vec3 contactNormal_{0.0f, 1.0f, 0.0f};
    glm::vec3 up_{0.0f, 1.0f, 0.0f};  // the body's up axis at the last cast
    engine::Ref<engine::GameObject> ground_;
    engine::Ref<engine::RigidBody> groundBody_;
};

}  // namespace pkg::vehicle
