#pragma once
// A skeletal-animation component without skeletons: the parameters and layer weights content
// declared, the IK goals game code sets, and the IK pass.
//
// The IK pass runs once per frame after update and the sequences, before lateUpdate (also at
// time scale 0): for each layer with ikPass, in layer order, onAnimatorIK(layerIndex) is called
// on every enabled behaviour of the animator's object. It runs while the animator is enabled
// and active and has a controller.
//
// Switching the animator or its object off resets it to the controller's defaults (parameters,
// layer weights, IK goals), as a rebind does, unless keepStateOnDisable is set.
// Unknown parameter or layer names log one warning per name and read as false / 0 / -1.

#include "engine/anim/animator_controller.h"
#include "engine/core/behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class MediaSystem;

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

class Animator : public Behaviour {
public:
    explicit Animator(AnimatorControllerPtr controller = nullptr);
    ~Animator() override;

    float speed = 1.0f;
    bool keepStateOnDisable = false;

    const AnimatorControllerPtr& controller() const { return controller_; }
    // Replaces the controller and starts from its defaults.
    void setController(AnimatorControllerPtr controller);

    bool getBool(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);  // NaN is ignored
    int getInteger(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const { return index_.contains(std::string(name)); }

    int layerCount() const { return static_cast<int>(layerWeights_.size()); }
    // -1 when the controller has no layer of that name (no warning: callers test for it).
    int getLayerIndex(std::string_view name) const;
    const std::string& getLayerName(int index) const;
    float getLayerWeight(int index) const;  // 0 outside the layers
    // Clamped to 0..1; NaN or an index outside the layers is ignored with one warning.
    void setLayerWeight(int index, float weight);

    // Back to the controller's defaults: parameters, layer weights and IK goals.
    void rebind();

    // IK goals and hints, in world space; weights clamped to 0..1.
    void setIKPosition(AvatarIKGoal goal, const glm::vec3& position);
    void setIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    glm::vec3 getIKPosition(AvatarIKGoal goal) const { return goals_[slot(goal)].position; }
    glm::quat getIKRotation(AvatarIKGoal goal) const { return goals_[slot(goal)].rotation; }
    float getIKPositionWeight(AvatarIKGoal goal) const { return goals_[slot(goal)].positionWeight; }
    float getIKRotationWeight(AvatarIKGoal goal) const { return goals_[slot(goal)].rotationWeight; }
    void setIKHintPosition(AvatarIKHint hint, const glm::vec3& position);
    void setIKHintPositionWeight(AvatarIKHint hint, float weight);
    glm::vec3 getIKHintPosition(AvatarIKHint hint) const { return hints_[slot(hint)].position; }
    float getIKHintPositionWeight(AvatarIKHint hint) const { return hints_[slot(hint)].weight; }

    // Called by the media system once per frame.
    void runIKPass();

    void onDisable() override;

private:
    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Hint {
        glm::vec3 position{0.0f};
        float weight = 0.0f;
    };

    static std::size_t slot(AvatarIKGoal g) { return static_cast<std::size_t>(g); }
    static std::size_t slot(AvatarIKHint h) { return static_cast<std::size_t>(h); }
    // The parameter's index when it exists with that type; else -1 and one warning per name.
    int find(std::string_view name, AnimatorParameterType type) const;
    void warnOnce(const std::string& key, const std::string& text) const;

    MediaSystem* media_;
    AnimatorControllerPtr controller_;
    std::unordered_map<std::string, int> index_;
    std::vector<float> values_;  // one per parameter; bools and triggers as 0 / 1
    std::vector<std::string> layerNames_;
    std::vector<float> layerWeights_;
    std::vector<bool> layerIK_;
    std::array<Goal, 4> goals_{};
    std::array<Hint, 4> hints_{};
    mutable std::set<std::string> warned_;
};

}  // namespace engine
