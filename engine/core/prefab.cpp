/*
 * Makes a copy of a template by running its stored builder on a fresh root; the two shorter
 * overloads forward to the one taking an optional pose.
 */
#include "engine/core/prefab.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject& Prefab::instantiate(Transform* parent) const { return instantiate(std::nullopt, parent); }

GameObject& Prefab::instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent) const {
    return instantiate(Pose{position, rotation}, parent);
}

GameObject& Prefab::instantiate(std::optional<Pose> pose, Transform* parent) const {
    // Lives until return, so nothing wakes before the builder has run and the pose is set.
    BuildScope build;
    GameObject& root = GameObject::create(name_ + "(Clone)", parent);
    if (build_) {
        (*build_)(root);
    } else {
        Debug::LogError("instantiated an empty template; made an empty object");
    }
    if (pose) root.transform().setPositionAndRotation(pose->position, pose->rotation);
    return root;
}

}  // namespace engine
