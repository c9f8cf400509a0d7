/*
 * Started coroutines live in reusable slots, and each suspended frame is parked in the list that
 * fits its wait until a phase method takes it out and resumes it. An id pairs a slot index with a
 * generation; release() raises the generation, so a wake-up parked for an earlier occupant fails
 * running() and is dropped. The run methods compare against the time and frame number stored by
 * beginFrame(), which therefore has to come first. Delayed calls sit in lists of their own, tied
 * to their owner's life instead of a slot.
 */
#pragma once
// Resumes timed sequences and runs delayed calls, in scaled time, at fixed points of the frame.

#include "engine/core/behaviour.h"
#include "engine/core/sequence.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    static Scheduler& current();

    // Sequences. create() makes the slot without running anything, so the owner knows the id
    // before the first step runs; resumeFirstStep() then runs it.
    SequenceId create(Sequence sequence);
    void resumeFirstStep(SequenceId id);
    void stop(SequenceId id);
    bool running(SequenceId id) const;
    void resume(SequenceId id, std::coroutine_handle<> frame);
    // A slot is either live or listed in freeSlots_, so 5 slots with 2 free means 3 sequences.
    std::size_t liveSequenceCount() const { return slots_.size() - freeSlots_.size(); }

    void waitSeconds(SequenceId id, std::coroutine_handle<> frame, float seconds);
    void waitFrame(SequenceId id, std::coroutine_handle<> frame);
    void waitEndOfFrame(SequenceId id, std::coroutine_handle<> frame);
    void waitUntil(SequenceId id, std::coroutine_handle<> frame, std::function<bool()> predicate);
    void markFinished(SequenceId id);

    // Delayed calls.
    void invoke(Behaviour& owner, MethodKey key, std::function<void()> call, float seconds);
    void cancelInvoke(const Behaviour& owner, const MethodKey& key);
    void cancelAllInvokes(const Behaviour& owner);
    bool isInvoking(const Behaviour& owner, const MethodKey& key) const;

    // Frame phases, called by the runtime.
    void beginFrame(double scaledTime, std::int64_t frame) {
        now_ = scaledTime;
        frame_ = frame;
    }
    void runInvokes();
    void runSequences();
    void runEndOfFrame();

private:
    struct Slot {
        std::uint32_t generation = 0;
        bool live = false;
        bool finished = false;
        bool stopRequested = false;
        // Depth of resume() calls now inside this sequence; its frame may be destroyed only at 0.
        int running = 0;
        Sequence::Handle frame;
    };
    struct Parked {
        SequenceId id;
        std::coroutine_handle<> frame;
        // Frame number at parking: timers, frame waits and polls resume only in a later frame.
        std::int64_t sinceFrame;
    };
    struct Timer {
        double due;
        std::uint64_t order;
        Parked parked;
        // With std::greater this puts the earliest due on top; ties go to the one asked first.
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    struct Polled {
        Parked parked;
        std::function<bool()> predicate;
    };
    struct Invoke {
        double due;
        std::uint64_t order;
        const Behaviour* owner;
        // Can still be read once the owner is gone, whereas owner is only compared by address.
        std::shared_ptr<const ObjectLife> ownerLife;
        MethodKey key;
        std::function<void()> call;
        bool cancelled = false;
    };

    void release(std::uint32_t index);
    void resumeParked(const Parked& p) { resume(p.id, p.frame); }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers_;
    std::vector<Parked> frameWaits_, endOfFrameWaits_;
    std::vector<Polled> polled_;
    std::vector<Invoke> invokes_;
    std::vector<Invoke> dueInvokes_;  // this frame's batch while it runs
    std::uint64_t order_ = 0;
    double now_ = 0.0;
    std::int64_t frame_ = 0;
};

}  // namespace engine
