/*
 * Holds the runtime state of an animator: parameter values, layer weights and IK targets, all
 * started from a shared controller's defaults. Setting a controller indexes its parameters by name
 * and then rebinds, which refills the state. Every typed getter and setter goes through find(),
 * which checks name and type, so a bad request logs a warning and yields a neutral value or no
 * change. The IK pass hands each layer that asks for it to the behaviours on the same object,
 * which can set goals and hints in reply.
 */
#include "engine/anim/animator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping lets NaN through, so callers test for it first.
float weight01(float w) { return std::clamp(w, 0.0f, 1.0f); }

const char* typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Bool and Trigger are interchangeable in both directions, for setters as well as getters. Float
// and Int are not: getFloat on an Int parameter warns and returns 0.
bool sameKind(AnimatorParameterType declared, AnimatorParameterType asked) {
    // Triggers are bools that reset themselves; reading one as a bool is allowed.
    auto boolish = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    };
    return declared == asked || (boolish(declared) && boolish(asked));
}
}  // namespace

// The media system is remembered so that the destructor leaves the same list the constructor
// joined, even if another runtime is current by then. It must outlive the animator.
Animator::Animator(AnimatorControllerPtr controller) : media_(&Runtime::current().media()) {
    media_->animators().add(this);
    setController(std::move(controller));
}

Animator::~Animator() { media_->animators().remove(this); }

void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    index_.clear();
    // A new controller may lack other parameters, so its warnings are logged afresh.
    warned_.clear();
    if (controller_) {
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i) {
            // The first of two parameters with the same name wins, as emplace does not replace.
            // The second still takes a slot, which keeps positions in values_ equal to those in
            // the controller.
            index_.emplace(controller_->parameters[i].name, static_cast<int>(i));
        }
    }
    rebind();
}

// Returns everything to the controller's defaults, dropping values, weights and IK settings made
// since. Without a controller it leaves no parameters and no layers.
void Animator::rebind() {
    values_.clear();
    layerNames_.clear();
    layerWeights_.clear();
    layerIK_.clear();
    goals_ = {};
    hints_ = {};
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) {
        float v = p.defaultValue;
        // All types share one float array, so defaults are normalised to their type: a Bool
        // default of 0.5 becomes 1, and an Int default of 2.7 becomes 2.
        if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger) v = v != 0.0f ? 1.0f : 0.0f;
        if (p.type == AnimatorParameterType::Int) v = std::trunc(v);
        values_.push_back(v);
    }
    // A controller without layers still gets one at full weight, so index 0 is valid; it takes no
    // part in the IK pass.
    if (controller_->layers.empty()) {
        layerNames_.push_back("Base Layer");
        layerWeights_.push_back(1.0f);
        layerIK_.push_back(false);
    }
    for (const AnimatorLayer& layer : controller_->layers) {
        layerNames_.push_back(layer.name);
        layerWeights_.push_back(std::isnan(layer.defaultWeight) ? 0.0f : weight01(layer.defaultWeight));
        layerIK_.push_back(layer.ikPass);
    }
}

// Logs once per key until the controller is replaced. Lookups may run every frame, and a rebind
// does not clear the keys.
void Animator::warnOnce(const std::string& key, const std::string& text) const {
    if (!warned_.insert(key).second) return;
    Log::current().warning(text);
}

// Returns the slot in values_, or -1 after a warning. The bare name is the key, so a parameter
// asked for with two wrong types is reported only for the first.
int Animator::find(std::string_view name, AnimatorParameterType type) const {
    auto it = index_.find(std::string(name));
    const std::string who = "animator on '" + (alive() ? gameObject().name : std::string("?")) + "'";
    if (it == index_.end()) {
        warnOnce(std::string(name), who + " has no parameter '" + std::string(name) + "'");
        return -1;
    }
    // A hit in index_ implies a controller, since the index is filled from one. The controller's
    // parameter list must not shrink or be reordered after setController, or the slots no longer
    // match.
    const AnimatorParameterType declared = controller_->parameters[it->second].type;
    if (!sameKind(declared, type)) {
        warnOnce(std::string(name), who + ": parameter '" + std::string(name) + "' is a " + typeName(declared) +
                                        ", not a " + typeName(type));
        return -1;
    }
    return it->second;
}

bool Animator::getBool(std::string_view name) const {
    int i = find(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0.0f;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = find(name, AnimatorParameterType::Bool);
    if (i >= 0) values_[i] = value ? 1.0f : 0.0f;
}

float Animator::getFloat(std::string_view name) const {
    int i = find(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

void Animator::setFloat(std::string_view name, float value) {
    int i = find(name, AnimatorParameterType::Float);
    // NaN is dropped and the previous value stays.
    if (i >= 0 && !std::isnan(value)) values_[i] = value;
}

int Animator::getInteger(std::string_view name) const {
    int i = find(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

void Animator::setInteger(std::string_view name, int value) {
    int i = find(name, AnimatorParameterType::Int);
    // A float holds whole numbers exactly up to 16777216.
    if (i >= 0) values_[i] = static_cast<float>(value);
}

void Animator::setTrigger(std::string_view name) {
    int i = find(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[i] = 1.0f;
}

void Animator::resetTrigger(std::string_view name) {
    int i = find(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[i] = 0.0f;
}

int Animator::getLayerIndex(std::string_view name) const {
    auto it = std::find(layerNames_.begin(), layerNames_.end(), name);
    return it == layerNames_.end() ? -1 : static_cast<int>(it - layerNames_.begin());
}

const std::string& Animator::getLayerName(int index) const {
    // A shared empty string, so an index out of range still returns a valid reference.
    static const std::string none;
    return index >= 0 && index < layerCount() ? layerNames_[index] : none;
}

float Animator::getLayerWeight(int index) const {
    return index >= 0 && index < layerCount() ? layerWeights_[index] : 0.0f;
}

void Animator::setLayerWeight(int index, float weight) {
    if (index < 0 || index >= layerCount()) {
        // Each bad index has its own key and is reported once.
        warnOnce("layer#" + std::to_string(index), "animator on '" + gameObject().name + "' has no layer " +
                                                        std::to_string(index) + "; its weight was not set");
        return;
    }
    if (std::isnan(weight)) return;
    layerWeights_[index] = weight01(weight);
}

void Animator::setIKPosition(AvatarIKGoal goal, const glm::vec3& position) { goals_[slot(goal)].position = position; }

void Animator::setIKRotation(AvatarIKGoal goal, const glm::quat& rotation) {
    // Normalised on entry, so callers may pass a quaternion that is not of unit length.
    goals_[slot(goal)].rotation = glm::normalize(rotation);
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (!std::isnan(weight)) goals_[slot(goal)].positionWeight = weight01(weight);
}

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (!std::isnan(weight)) goals_[slot(goal)].rotationWeight = weight01(weight);
}

void Animator::setIKHintPosition(AvatarIKHint hint, const glm::vec3& position) { hints_[slot(hint)].position = position; }

void Animator::setIKHintPositionWeight(AvatarIKHint hint, float weight) {
    if (!std::isnan(weight)) hints_[slot(hint)].weight = weight01(weight);
}

void Animator::runIKPass() {
    if (!controller_ || !isActiveAndEnabled()) return;
    for (int layer = 0; layer < layerCount(); ++layer) {
        if (!layerIK_[layer]) continue;
        // A hook may switch things off or add components: take the list afresh per layer.
        for (Behaviour* b : gameObject().getComponents<Behaviour>()) {
            // A hook may have disabled this animator, which can also have reset its state; the
            // rest of the pass, later layers included, is then dropped.
            if (!isActiveAndEnabled()) return;
            // Checked just before the call, because an earlier hook in the same list may have
            // destroyed or disabled this behaviour.
            if (b->alive() && b->isActiveAndEnabled()) b->onAnimatorIK(layer);
        }
    }
}

void Animator::onDisable() {
    // Switching off forgets parameters, layer weights and IK settings unless the flag is set, so
    // by default the animator starts from the defaults when it is enabled again.
    if (!keepStateOnDisable) rebind();
}

}  // namespace engine
