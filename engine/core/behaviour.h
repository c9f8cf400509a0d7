#pragma once
// A component with a life cycle. The engine calls, in this order and only on a real change:
//   awake       once, when its object is first active in the hierarchy (even if disabled)
//   onEnable    each time it becomes enabled and active in the hierarchy
//   start       once, before its first fixedUpdate/update, if enabled by then
//   fixedUpdate each fixed step; update and lateUpdate each frame, while enabled and active
//   onDisable   each time it stops being enabled and active (also when destroyed)
//   onDestroy   once, at the end of the frame it was destroyed in, if it had woken
// Timed sequences belong to it: deactivating or destroying its object drops them unresumed.
// Delayed calls survive deactivation and are dropped when it is destroyed.

#include "engine/core/component.h"
#include "engine/core/method_key.h"
#include "engine/core/sequence.h"

#include <functional>
#include <vector>

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, alive and active in the hierarchy: what gets per-frame calls.
    bool isActiveAndEnabled() const { return enabledState_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}
    virtual void onCollisionExit(const Collision& collision) {}
    virtual void onAnimatorIK(int layerIndex) {}

    // Runs the sequence's first step now, then on as it waits. Refused (one error line, the
    // sequence never runs) while the object is inactive.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // Calls `method` after `seconds` of scaled time.
    template <class T>
    void invoke(void (T::*method)(), float seconds);
    template <class T>
    void cancelInvoke(void (T::*method)()) { cancelInvokeKey(MethodKey::of(method)); }
    template <class T>
    bool isInvoking(void (T::*method)()) const { return isInvokingKey(MethodKey::of(method)); }
    void cancelAllInvokes();

private:
    friend class World;
    void invokeKey(MethodKey key, std::function<void()> call, float seconds);
    void cancelInvokeKey(const MethodKey& key);
    bool isInvokingKey(const MethodKey& key) const;

    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // onEnable issued without a matching onDisable
    bool started_ = false;
    bool queuedForStart_ = false;
    std::vector<SequenceId> sequences_;
};

template <class T>
void Behaviour::invoke(void (T::*method)(), float seconds) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    T* self = static_cast<T*>(this);
    invokeKey(MethodKey::of(method), [self, method] { (self->*method)(); }, seconds);
}

}  // namespace engine
