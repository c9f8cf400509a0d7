#pragma once
// A template: a named builder that makes a fresh copy of an object tree. Copies are named after
// the template followed by "(Clone)"; they wake only once fully built and placed.

#include "engine/core/game_object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder build)
        : name_(std::move(name)), build_(std::make_shared<const Builder>(std::move(build))) {}

    const std::string& name() const { return name_; }
    bool valid() const { return build_ != nullptr; }
    explicit operator bool() const { return valid(); }

    // With a pose, the copy is placed there in world space; without, it keeps its own local pose.
    GameObject& instantiate(Transform* parent = nullptr) const;
    GameObject& instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) const;
    GameObject& instantiate(std::optional<Pose> pose, Transform* parent) const;

    friend bool operator==(const Prefab& a, const Prefab& b) { return a.build_ == b.build_; }

private:
    std::string name_;
    std::shared_ptr<const Builder> build_;
};

}  // namespace engine
