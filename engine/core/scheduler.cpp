#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Scaled time is summed from float frame times; a wait of 4.5 s stepped in 0.02 s frames must
// not slip a frame because the sum came out at 4.4999999.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].live) release(i);
    }
}

SequenceId Scheduler::create(Sequence sequence) {
    Sequence::Handle frame = sequence.release();
    if (!frame) return {};
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.live = true;
    slot.finished = false;
    slot.stopRequested = false;
    slot.running = 0;
    slot.frame = frame;
    SequenceId id{index, slot.generation};
    frame.promise().root = id;
    return id;
}

void Scheduler::resumeFirstStep(SequenceId id) {
    if (running(id)) resume(id, slots_[id.index].frame);
}

bool Scheduler::running(SequenceId id) const {
    if (!id.valid() || id.index >= slots_.size()) return false;
    const Slot& slot = slots_[id.index];
    return slot.live && slot.generation == id.generation && !slot.finished && !slot.stopRequested;
}

void Scheduler::resume(SequenceId id, std::coroutine_handle<> frame) {
    if (!running(id)) return;
    ++slots_[id.index].running;
    frame.resume();
    // The step may have started sequences and grown slots_: index again.
    Slot& slot = slots_[id.index];
    --slot.running;
    if (slot.running == 0 && (slot.finished || slot.stopRequested)) release(id.index);
}

void Scheduler::stop(SequenceId id) {
    if (!running(id)) return;
    Slot& slot = slots_[id.index];
    if (slot.running > 0) {
        slot.stopRequested = true;  // destroyed once its current step returns
    } else {
        release(id.index);
    }
}

void Scheduler::markFinished(SequenceId id) {
    if (id.valid() && id.index < slots_.size() && slots_[id.index].generation == id.generation) {
        slots_[id.index].finished = true;
    }
}

void Scheduler::release(std::uint32_t index) {
    Slot& slot = slots_[index];
    Sequence::Handle frame = slot.frame;
    slot.frame = {};
    slot.live = false;
    ++slot.generation;  // every parked wake-up of this sequence is stale from here on
    freeSlots_.push_back(index);
    if (frame) frame.destroy();  // also destroys nested sequences held in its frame
}

void Scheduler::waitSeconds(SequenceId id, std::coroutine_handle<> frame, float seconds) {
    double s = std::isfinite(seconds) ? std::max(0.0, double(seconds)) : 0.0;
    timers_.push(Timer{now_ + s, order_++, Parked{id, frame, frame_}});
}

void Scheduler::waitFrame(SequenceId id, std::coroutine_handle<> frame) {
    frameWaits_.push_back({id, frame, frame_});
}

void Scheduler::waitEndOfFrame(SequenceId id, std::coroutine_handle<> frame) {
    endOfFrameWaits_.push_back({id, frame, frame_});
}

void Scheduler::waitUntil(SequenceId id, std::coroutine_handle<> frame, std::function<bool()> predicate) {
    polled_.push_back({{id, frame, frame_}, std::move(predicate)});
}

void Scheduler::runSequences() {
    // Timers due by now, oldest first. A wait begun this frame resumes on a later frame at the
    // earliest, even a wait of zero.
    std::vector<Timer> notYet;
    while (!timers_.empty() && timers_.top().due <= now_ + kTimeEpsilon) {
        Timer t = timers_.top();
        timers_.pop();
        if (t.parked.sinceFrame >= frame_) {
            notYet.push_back(t);
            continue;
        }
        resumeParked(t.parked);
    }
    for (auto& t : notYet) timers_.push(t);

    if (!frameWaits_.empty()) {
        std::vector<Parked> due;
        std::vector<Parked> later;
        for (auto& p : frameWaits_) (p.sinceFrame < frame_ ? due : later).push_back(p);
        frameWaits_ = std::move(later);
        for (auto& p : due) resumeParked(p);
    }

    if (!polled_.empty()) {
        std::vector<Polled> polled = std::move(polled_);
        polled_.clear();
        for (auto& p : polled) {
            if (!running(p.parked.id)) continue;
            if (p.parked.sinceFrame < frame_ && p.predicate()) {
                resumeParked(p.parked);
            } else {
                polled_.push_back(std::move(p));
            }
        }
    }
}

void Scheduler::runEndOfFrame() {
    std::vector<Parked> due = std::move(endOfFrameWaits_);
    endOfFrameWaits_.clear();
    for (auto& p : due) resumeParked(p);
}

void Scheduler::invoke(Behaviour& owner, MethodKey key, std::function<void()> call, float seconds) {
    double s = std::isfinite(seconds) ? std::max(0.0, double(seconds)) : 0.0;
    invokes_.push_back(Invoke{now_ + s, order_++, &owner, owner.life(), key, std::move(call)});
}

void Scheduler::cancelInvoke(const Behaviour& owner, const MethodKey& key) {
    // Calls already taken out for this frame can still be cancelled by an earlier one of them.
    for (auto* list : {&invokes_, &dueInvokes_}) {
        for (auto& inv : *list) {
            if (inv.owner == &owner && inv.key == key) inv.cancelled = true;
        }
    }
}

void Scheduler::cancelAllInvokes(const Behaviour& owner) {
    for (auto* list : {&invokes_, &dueInvokes_}) {
        for (auto& inv : *list) {
            if (inv.owner == &owner) inv.cancelled = true;
        }
    }
}

bool Scheduler::isInvoking(const Behaviour& owner, const MethodKey& key) const {
    auto pending = [&](const Invoke& inv) {
        return !inv.cancelled && inv.call && inv.ownerLife->alive && inv.owner == &owner && inv.key == key;
    };
    return std::any_of(invokes_.begin(), invokes_.end(), pending) ||
           std::any_of(dueInvokes_.begin(), dueInvokes_.end(), pending);
}

void Scheduler::runInvokes() {
    if (invokes_.empty()) return;
    std::erase_if(invokes_, [&](Invoke& inv) {
        if (inv.cancelled || !inv.ownerLife->alive) return true;
        if (inv.due > now_ + kTimeEpsilon) return false;
        dueInvokes_.push_back(std::move(inv));
        return true;
    });
    std::sort(dueInvokes_.begin(), dueInvokes_.end(), [](const Invoke& a, const Invoke& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Indexed: a call may invoke again, which appends to invokes_, never to this batch.
    for (std::size_t i = 0; i < dueInvokes_.size(); ++i) {
        // A call made earlier in this batch may have destroyed the owner or cancelled this one.
        if (dueInvokes_[i].cancelled || !dueInvokes_[i].ownerLife->alive) continue;
        std::function<void()> call = std::move(dueInvokes_[i].call);
        call();
    }
    dueInvokes_.clear();
}

}  // namespace engine
