#pragma once
// What an animator's content declares: its parameters with their defaults and its layers. The
// states and clips behind them are not modelled.

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  ///< bools and triggers: non-zero is true; ints: truncated
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 0.0f;  ///< 0..1
    bool ikPass = false;         ///< the IK pass calls onAnimatorIK for this layer
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    // Layer 0 is the base layer. A controller without layers gets a "Base Layer" of weight 1.
    std::vector<AnimatorLayer> layers;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
