#pragma once
// On a child of each car template, under the car's body: the winch. Armed by the winch button,
// it throws its hook where the player taps and pulls the car towards it each physics step, along
// a rope that bends over obstacles.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class LineRenderer;
class RigidBody;
}  // namespace engine

class Winch : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    // The hook may never attach to colliders on this physics layer.
    static constexpr int kNoHookLayer = 17;
    // Rope directions and velocities shorter than this count as none.
    static constexpr float kMinLength = 0.00001f;

    // One press: where it was, and whether a press began this frame.
    struct WinchInput {
        glm::vec3 position{0.0f};  // screen x, y; z 0
        int pointerId = -1;        // the finger that pressed, as the UI event system counts it; -1 a real mouse
        bool wasTouched = false;   // not used

        // True when the primary mouse button went down this frame or, failing that, a touch
        // began this frame (the first such one fills position). A held touch is no press.
        bool GetWasTouched();
        // The press landed on a control or panel of the interface: it is theirs, not a throw. A
        // look area is the view of the world itself, so a press there is on the world.
        bool IsOverUi() const;
    };

    // What one physics step of the pull does: a share of the step's pull along the rope, and
    // the rope length held after it.
    struct PullStep {
        float share = 0.0f;  // times F times unit(winchForceDirection); 0: no pull
        float ropeLength = 0.0f;
    };

    static inline engine::Ref<Winch> instance;  // the registered winch

    float maxWinchDistance = 100.0f;  // m: reach of the placing ray, and the pay-out limit
    float forceOfWinch = 2.0f;        // factor of the pull
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    float maxSpeed = 10.0f;  // compared with the car's squared speed (m^2/s^2)
    int lineSegments = 15;   // rope points, both ends included
    int objectMask = 0;      // layers the rope bends over
    int winchPointMask = 0;  // what the hook may attach to once the winch has been used
    int WichPointaskTut = 0; // what it may attach to before that (the tutorial target)
    glm::vec3 winchForceDirection{0.0f};  // from the winch towards the next rope point
    float previousDistance = 0.0f;        // m: the rope length the winch holds
    engine::Ref<engine::LineRenderer> line;  // the rope, on this object
    Object winch;                            // this object: the rope's end and where the pull acts
    engine::Ref<engine::RigidBody> truckRigidbody;       // the car's body (the parent's)
    engine::Ref<engine::RigidBody> suspensionRigidbody;  // counted twice in truckMass
    glm::vec3 previousIndexPos{0.0f};  // rope anchor while the rope is built
    bool isActive = false;             // armed: the next tap may place the hook
    bool isPlaced = false;             // the hook is out and the winch pulls
    float truckMass = 0.0f;            // kg
    Object winchFlag;                  // the hook flag at the tapped point
    Object proLinkModel;               // the hook model at the rope's far end
    Object winchModelNoProlink, winchModelWithProlink;

    // The registered winch; while none is, the first one in the scene (empty when there is none).
    static engine::Ref<Winch> Instance();

    // One-time set-up once the car's canvases are there: takes the flag out of the car, readies
    // the rope and weighs the car. Later calls do nothing.
    void Init();
    bool initialised() const { return initialised_; }
    void StartWinch();  // arms: the next tap may place the hook
    void EndWinch();    // takes the hook back and disarms

    // The pull rule for a step with this throttle (0..1, as the car's brakes took it), gear
    // (>= 1 forward), car velocity (m/s) and winch-to-hook distance (m).
    PullStep pullStep(float throttle, int gear, glm::vec3 velocity, float distance) const;

    void awake() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;

private:
    void holdCarWithParkingBrake(bool hold);
    // False when the tap places nothing (no camera, a miss, a refused layer).
    bool place(const glm::vec3& screenPoint);
    void drawRope();
    glm::vec3 flagPosition() const;
    glm::vec3 winchPosition() const;

    bool initialised_ = false;
    bool warnedNoCar_ = false;
    std::vector<glm::vec3> rope_;  // this frame's rope points, hook first
};
