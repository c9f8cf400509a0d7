#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace engine {

Behaviour::~Behaviour() {
    // The scheduler may outlive us in teardown order; stop what is ours while it is there.
    if (!sequences_.empty()) stopAllSequences();
}

void Behaviour::setEnabled(bool enabled) {
    if (!alive()) {
        enabled_ = enabled;
        return;
    }
    World::current().setEnabled(*this, enabled);
}

SequenceHandle Behaviour::startSequence(Sequence sequence) {
    if (!alive() || !gameObject().activeInHierarchy()) {
        Debug::LogError("a sequence cannot start on '" + gameObject().name +
                        "' while it is inactive or destroyed; it was dropped");
        return {};
    }
    Scheduler& scheduler = Scheduler::current();
    std::erase_if(sequences_, [&](SequenceId id) { return !scheduler.running(id); });
    // Ours before its first step runs, so a first step that deactivates or destroys this
    // object stops it like any later step would.
    SequenceId id = scheduler.create(std::move(sequence));
    if (!id.valid()) return {};
    sequences_.push_back(id);
    scheduler.resumeFirstStep(id);
    return SequenceHandle(id);
}

void Behaviour::stopSequence(SequenceHandle handle) {
    if (!handle.id().valid()) return;
    auto it = std::find(sequences_.begin(), sequences_.end(), handle.id());
    if (it == sequences_.end()) return;  // not ours
    sequences_.erase(it);
    Scheduler::current().stop(handle.id());
}

void Behaviour::stopAllSequences() {
    if (sequences_.empty()) return;
    std::vector<SequenceId> ids = std::move(sequences_);
    sequences_.clear();
    Scheduler& scheduler = Scheduler::current();
    for (SequenceId id : ids) scheduler.stop(id);
}

void Behaviour::invokeKey(MethodKey key, std::function<void()> call, float seconds) {
    if (!alive()) return;
    Scheduler::current().invoke(*this, key, std::move(call), seconds);
}

void Behaviour::cancelInvokeKey(const MethodKey& key) { Scheduler::current().cancelInvoke(*this, key); }

bool Behaviour::isInvokingKey(const MethodKey& key) const {
    return Scheduler::current().isInvoking(*this, key);
}

void Behaviour::cancelAllInvokes() { Scheduler::current().cancelAllInvokes(*this); }

}  // namespace engine
