/*
 * Bends root-mid-tip bone chains towards targets with a closed-form two-bone solution and blends
 * the result over a rest pose. build() binds the constraints it finds under each rig, which
 * records their rest rotations, and keeps them in entries_; evaluate() then walks those entries
 * and either solves a chain or returns it to rest. Each solve begins from the recorded rest pose,
 * so a frame's result never builds on the one before. Entries and bones are held through refs and
 * tested before use, so a bone or constraint that has gone is skipped.
 */
#include "engine/anim/rig.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Serves both as a smallest length and, for cross products of unit vectors, as a smallest sine of
// the angle between them.
constexpr float kEpsilon = 1e-5f;

// NaN is tested first because std::clamp would pass it through. With an old weight of 0.3, an
// input of 1.5 gives 1 and NaN gives 0.3.
float weight01(float w, float old) { return std::isnan(w) ? old : std::clamp(w, 0.0f, 1.0f); }

// Expects a unit vector. The cross product with Y vanishes when v runs along Y, so X takes over:
// (0, 1, 0) yields (0, 0, -1).
glm::vec3 anyPerpendicular(const glm::vec3& v) {
    glm::vec3 p = glm::cross(v, glm::vec3(0, 1, 0));
    if (glm::length(p) < kEpsilon) p = glm::cross(v, glm::vec3(1, 0, 0));
    return glm::normalize(p);
}

// Turns root and mid (world rotations) so the tip lands on `target`, or as near as the chain
// reaches, bending in the current plane or, for a straight chain, towards the hint.
void solveChain(Transform& root, Transform& mid, Transform& tip, const glm::vec3& target, const Transform* hint,
                float hintWeight) {
    const glm::vec3 a = root.position();
    const glm::vec3 b = mid.position();
    const glm::vec3 c = tip.position();
    const float lab = glm::length(b - a);
    const float lbc = glm::length(c - b);
    const glm::vec3 toTarget = target - a;
    const float distance = glm::length(toTarget);
    // These lengths are divisors below, and a target on the root gives no direction to swing
    // towards, so the chain stays as it is.
    if (lab < kEpsilon || lbc < kEpsilon || distance < kEpsilon) return;
    // A triangle with these two sides exists only between their difference and their sum. Bones of
    // 3 and 2 with a target 10 away give a reach just under 5, and one 0.5 away gives just over 1.
    const float reach = std::clamp(distance, std::abs(lab - lbc) + kEpsilon, (lab + lbc) * (1.0f - 1e-5f));

    // 1. Bend at mid so the root-to-tip distance is the reach.
    const glm::vec3 u = (b - a) / lab;
    const glm::vec3 v0 = (c - b) / lbc;
    glm::vec3 n = glm::cross(u, v0);
    // A straight chain has no bend plane of its own. The hint supplies one here whatever its
    // weight; failing that the target direction does, and last any perpendicular.
    if (glm::length(n) < kEpsilon && hint) n = glm::cross(u, hint->position() - a);
    if (glm::length(n) < kEpsilon) n = glm::cross(u, toTarget);
    n = glm::length(n) < kEpsilon ? anyPerpendicular(u) : glm::normalize(n);
    // Law of cosines for the angle at mid: sides 3 and 4 with a reach of 5 give cosine 0, a right
    // angle. The clamp keeps rounding from handing acos a value outside its domain.
    const float cosMid = std::clamp((lab * lab + lbc * lbc - reach * reach) / (2.0f * lab * lbc), -1.0f, 1.0f);
    const float interior = std::acos(cosMid);
    // A straight chain has an interior angle of pi and needs no turn, so the lower bone leaves the
    // upper bone's direction by pi minus the interior angle.
    const glm::vec3 v1 = glm::angleAxis(glm::pi<float>() - interior, n) * u;
    mid.setRotation(glm::rotation(v0, v1) * mid.rotation());

    // 2. Swing the whole chain at root onto the target.
    const glm::vec3 tipNow = tip.position() - a;
    // tipNow is read after mid has turned; the earlier c would give the direction of the unbent
    // chain. A target out of reach leaves the tip short of it, on the line towards it.
    root.setRotation(glm::rotation(glm::normalize(tipNow), toTarget / distance) * root.rotation());

    // 3. Turn the bend plane about the root-target axis towards the hint.
    if (!hint || hintWeight <= 0.0f) return;
    const glm::vec3 axis = toTarget / distance;
    glm::vec3 towardsMid = mid.position() - a;
    glm::vec3 towardsHint = hint->position() - a;
    // Only the parts at right angles to the axis matter for the turn. If mid or the hint lies on
    // the axis, no side is defined and the turn is skipped.
    towardsMid -= axis * glm::dot(towardsMid, axis);
    towardsHint -= axis * glm::dot(towardsHint, axis);
    if (glm::length(towardsMid) < kEpsilon || glm::length(towardsHint) < kEpsilon) return;
    towardsMid = glm::normalize(towardsMid);
    towardsHint = glm::normalize(towardsHint);
    // Signed angle from mid to hint about the axis. With the axis on +Z, mid towards +X and the
    // hint towards +Y it is 90 degrees, and a hint weight of 0.5 turns 45. The tip lies on the
    // axis, so it keeps its place.
    const float angle = std::atan2(glm::dot(glm::cross(towardsMid, towardsHint), axis), glm::dot(towardsMid, towardsHint));
    root.setRotation(glm::angleAxis(angle * hintWeight, axis) * root.rotation());
}
}  // namespace

// --- TwoBoneIKConstraint ----------------------------------------------------------------------

Ref<GameObject> TwoBoneIKConstraint::refTo(Transform* t) { return t ? Ref<GameObject>(t->gameObject()) : nullptr; }

Transform* TwoBoneIKConstraint::transformOf(const Ref<GameObject>& ref) {
    GameObject* go = ref.get();
    return go ? &go->transform() : nullptr;
}

void TwoBoneIKConstraint::setWeight(float w) { weight_ = weight01(w, weight_); }

bool TwoBoneIKConstraint::bind() {
    // Must precede the recording below: on a rebind the bones may still hold a solved pose, which
    // would otherwise be stored as rest.
    unbind();
    Transform* r = root();
    Transform* m = mid();
    Transform* t = tip();
    const std::string who = "two-bone constraint on '" + gameObject().name + "'";
    if (!r || !m || !t) {
        Log::current().warning(who + " lacks a root, mid or tip bone; it does nothing");
        return false;
    }
    if (m == r || t == m || !m->isChildOf(*r) || !t->isChildOf(*m)) {
        Log::current().warning(who + ": its tip must lie below its mid bone and that below its root; it does nothing");
        return false;
    }
    // Kept apart from root_, mid_ and tip_, so setting another bone later takes effect only at the
    // next bind, and toRest() still restores the bones whose rotations were recorded.
    boundRoot_ = root_;
    boundMid_ = mid_;
    boundTip_ = tip_;
    restRoot_ = r->localRotation();
    restMid_ = m->localRotation();
    restTip_ = t->localRotation();
    bound_ = true;
    return true;
}

void TwoBoneIKConstraint::toRest() {
    if (!bound_) return;
    if (Transform* r = transformOf(boundRoot_)) r->setLocalRotation(restRoot_);
    if (Transform* m = transformOf(boundMid_)) m->setLocalRotation(restMid_);
    if (Transform* t = transformOf(boundTip_)) t->setLocalRotation(restTip_);
}

void TwoBoneIKConstraint::unbind() {
    // Has to run before the flag and refs are cleared, since toRest() does nothing without them.
    toRest();
    bound_ = false;
    boundRoot_.reset();
    boundMid_.reset();
    boundTip_.reset();
}

void TwoBoneIKConstraint::solve(float w) {
    // Also the result when there is no target: the return below leaves the chain at rest.
    toRest();
    Transform* r = transformOf(boundRoot_);
    Transform* m = transformOf(boundMid_);
    Transform* t = transformOf(boundTip_);
    Transform* goal = target();
    if (!bound_ || !r || !m || !t || !goal) return;
    const float positionWeight = w * std::clamp(targetPositionWeight, 0.0f, 1.0f);
    if (positionWeight > 0.0f) {
        solveChain(*r, *m, *t, goal->position(), hint(), std::clamp(hintWeight, 0.0f, 1.0f));
        // solveChain() set world rotations for the full solution; reading them back as local ones
        // lets them blend with the recorded rest. The blend is by angle, so at weight 0.5 the tip
        // need not be halfway to the target.
        r->setLocalRotation(glm::slerp(restRoot_, r->localRotation(), positionWeight));
        m->setLocalRotation(glm::slerp(restMid_, m->localRotation(), positionWeight));
    }
    const float rotationWeight = w * std::clamp(targetRotationWeight, 0.0f, 1.0f);
    // Comes last because the tip's world rotation depends on root and mid; the blend starts from
    // where they have carried it.
    if (rotationWeight > 0.0f) t->setRotation(glm::slerp(t->rotation(), goal->rotation(), rotationWeight));
}

// --- Rig ----------------------------------------------------------------------------------------

void Rig::setWeight(float w) { weight_ = weight01(w, weight_); }

// --- RigBuilder ---------------------------------------------------------------------------------

RigBuilder::RigBuilder() : media_(&Runtime::current().media()) { media_->rigBuilders().add(this); }

RigBuilder::~RigBuilder() { media_->rigBuilders().remove(this); }

bool RigBuilder::build() {
    clear();
    std::vector<Rig*> rigs;
    if (layers.empty()) {
        rigs = gameObject().getComponentsInChildren<Rig>(true);
    } else {
        for (const Ref<Rig>& r : layers) {
            if (r) rigs.push_back(r.get());
        }
    }
    int bound = 0;
    for (Rig* rig : rigs) {
        Entry entry{Ref<Rig>(rig), {}};
        for (TwoBoneIKConstraint* c : rig->gameObject().getComponentsInChildren<TwoBoneIKConstraint>(true)) {
            if (c->bind()) {
                entry.constraints.emplace_back(c);
                ++bound;
            }
        }
        entries_.push_back(std::move(entry));
    }
    // One bound constraint is enough; those that failed to bind are left out of the entries.
    built_ = bound > 0;
    if (!built_) Log::current().warning("rig builder on '" + gameObject().name + "' found no constraint to drive");
    return built_;
}

void RigBuilder::clear() {
    for (Entry& e : entries_) {
        for (const Ref<TwoBoneIKConstraint>& c : e.constraints) {
            if (c) c->unbind();
        }
    }
    entries_.clear();
    built_ = false;
}

void RigBuilder::evaluate() {
    if (!built_ || !isActiveAndEnabled()) return;
    for (Entry& e : entries_) {
        Rig* rig = e.rig.get();
        // A rig that has gone counts as weight 0, so its chains return to rest.
        const float rigWeight = rig ? rig->effectiveWeight() : 0.0f;
        for (const Ref<TwoBoneIKConstraint>& ref : e.constraints) {
            TwoBoneIKConstraint* c = ref.get();
            if (!c) continue;
            // Weights multiply: a rig at 0.5 and a constraint at 0.5 solve at 0.25.
            const float w = c->isActiveAndEnabled() ? rigWeight * c->weight() : 0.0f;
            if (w > 0.0f) {
                c->solve(w);
            } else {
                c->toRest();
            }
        }
    }
}

// evaluate() returns early while the builder is off, so without this the chains would keep their
// last solved pose. Entries stay, unlike in clear().
void RigBuilder::onDisable() {
    // Off, the rig lets go: the chains go back to rest, ready to be driven again when on.
    for (Entry& e : entries_) {
        for (const Ref<TwoBoneIKConstraint>& c : e.constraints) {
            if (c) c->toRest();
        }
    }
}

}  // namespace engine
