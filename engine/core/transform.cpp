/*
 * Only the local pose is stored; world values are worked out by walking up the parent chain on
 * each call, so moving a parent needs no update of its children. A point is scaled, rotated and
 * then translated at each level on the way up, and the inverse undoes this from the root down.
 * World setters convert into the parent's space and write the local fields. Reparenting is left to
 * the world, while sibling order is simply the order of the parent's child list or, for a root, of
 * the world's root list.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {
glm::quat eulerToQuat(const glm::vec3& degrees) {
    // Applied z, then x, then y (roll, pitch, yaw), so yaw is about the world up axis.
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 quatToEuler(const glm::quat& q) {
    // Inverse of eulerToQuat (yaw-pitch-roll); angles in [0, 360).
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes column first: the third column is the rotated forward axis, whose y is minus the
    // sine of the pitch.
    float sinPitch = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and the usual
    // atan2 arguments shrink to nothing. Roll is then set to 0 and yaw takes the whole turn.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
        float w = std::fmod(deg, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}
}  // namespace

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = eulerToQuat(degrees); }
glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    // A plain product per axis that ignores rotations between levels, so it is only approximate
    // when a rotated child sits under an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& worldPosition) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::setRotation(const glm::quat& worldRotation) {
    glm::quat r = glm::normalize(worldRotation);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    setPosition(p);
    setRotation(r);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    // With scale 2, a yaw of 90 degrees and position (0, 0, 5), the point (1, 0, 0) becomes (2, 0,
    // 0), then (0, 0, -2), then (0, 0, 3).
    glm::vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    // A scale of 0 can't be undone; that axis is passed through undivided, which avoids infinity
    // or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    // Undoes rotation only, so the vector keeps its length whatever the scale.
    return glm::inverse(rotation()) * world;
}

void Transform::rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the object's own axes, not the parent's.
    localRotation_ = glm::normalize(localRotation_ * eulerToQuat(localEulerDegrees));
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    glm::vec3 up = worldUp;
    // Looking straight along the up vector leaves no sideways axis to build from, so z replaces
    // the default y.
    if (std::abs(glm::dot(glm::normalize(dir), glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // glm's quatLookAt looks down -z; our forward is +z.
    setRotation(glm::quatLookAtRH(-glm::normalize(dir), up));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    owner_->world_->reparent(*this, newParent, worldPositionStays);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    // Each pass takes one name and steps down to the first living child that has it. There is no
    // going back to a later sibling of the same name if the rest of the path fails.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject().alive() && c->gameObject().name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null, not the object itself.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

std::vector<Transform*>& Transform::siblings() {
    // Returned by reference, so setSiblingIndex() edits the real order.
    return parent_ ? parent_->children_ : owner_->world_->roots();
}

int Transform::siblingIndex() const {
    auto& list = const_cast<Transform*>(this)->siblings();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = siblings();
    // Removed first, so the index counts places among the others: moving A to 2 in A, B, C gives
    // B, C, A.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// The size is one past the last place, and the clamp brings it back to the end.
void Transform::setAsLastSibling() { setSiblingIndex(static_cast<int>(siblings().size())); }

}  // namespace engine
