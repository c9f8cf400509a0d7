#pragma once
// Rig-based IK: a RigBuilder drives the rigs on its object's tree; a Rig groups constraints
// under it; a TwoBoneIKConstraint bends a root-mid-tip chain (an arm: shoulder, elbow, hand) so
// the tip reaches a target, bending towards an optional hint.
//
// build() records the chain's rest pose (its local rotations). Each frame, in the IK pass after
// onAnimatorIK, every built and enabled builder puts its chains back to rest and solves them,
// blended by rig weight x constraint weight: a rig that is off or at weight 0 leaves its chains
// at rest. Aiming a constraint at a new target takes effect on the next frame; rebuilding is
// only needed when the bones themselves change.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

class GameObject;
class MediaSystem;
class Transform;

class TwoBoneIKConstraint : public Behaviour {
public:
    // Bones: tip must lie below mid, and mid below root, in the hierarchy.
    void setRoot(Transform* t) { root_ = refTo(t); }
    void setMid(Transform* t) { mid_ = refTo(t); }
    void setTip(Transform* t) { tip_ = refTo(t); }
    void setTarget(Transform* t) { target_ = refTo(t); }
    void setHint(Transform* t) { hint_ = refTo(t); }
    Transform* root() const { return transformOf(root_); }
    Transform* mid() const { return transformOf(mid_); }
    Transform* tip() const { return transformOf(tip_); }
    Transform* target() const { return transformOf(target_); }
    Transform* hint() const { return transformOf(hint_); }

    float weight() const { return weight_; }
    void setWeight(float w);  // clamped to 0..1, NaN ignored
    float targetPositionWeight = 1.0f;  ///< 0..1: how far the tip goes to the target
    float targetRotationWeight = 1.0f;  ///< 0..1: how far the tip takes the target's rotation
    float hintWeight = 1.0f;            ///< 0..1: how far the bend turns towards the hint

    bool isBound() const { return bound_; }

private:
    friend class RigBuilder;
    static Ref<GameObject> refTo(Transform* t);
    static Transform* transformOf(const Ref<GameObject>& ref);

    bool bind();      // records the rest pose; false (one warning) when the chain is broken
    void unbind();    // puts the chain back to rest and forgets it
    void toRest();
    void solve(float weight);

    Ref<GameObject> root_, mid_, tip_, target_, hint_;
    float weight_ = 1.0f;
    // What build() recorded.
    bool bound_ = false;
    Ref<GameObject> boundRoot_, boundMid_, boundTip_;
    glm::quat restRoot_{1, 0, 0, 0}, restMid_{1, 0, 0, 0}, restTip_{1, 0, 0, 0};
};

class Rig : public Behaviour {
public:
    float weight() const { return weight_; }
    void setWeight(float w);  // clamped to 0..1, NaN ignored
    // Weight while switched on and active; 0 otherwise.
    float effectiveWeight() const { return isActiveAndEnabled() ? weight_ : 0.0f; }

private:
    float weight_ = 1.0f;
};

class RigBuilder : public Behaviour {
public:
    RigBuilder();
    ~RigBuilder() override;

    // The rigs it drives, in order; empty: every rig on its object's tree, found at build().
    std::vector<Ref<Rig>> layers;

    // Finds the rigs and their constraints and records their rest poses. False when nothing
    // could be bound (a warning says why).
    bool build();
    // Puts every chain back to rest and forgets them.
    void clear();
    bool isBuilt() const { return built_; }

    // Called by the media system once per frame.
    void evaluate();

    void onDisable() override;

private:
    struct Entry {
        Ref<Rig> rig;
        std::vector<Ref<TwoBoneIKConstraint>> constraints;
    };

    MediaSystem* media_;
    std::vector<Entry> entries_;
    bool built_ = false;
};

}  // namespace engine
