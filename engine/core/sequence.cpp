/*
 * Connects coroutines to the scheduler: each wait hands over the suspended frame together with the
 * id of the started sequence it runs under. Nested sequences pass control directly to one another,
 * without a trip through the scheduler. As the root id is copied down at each await, stopping the
 * started sequence also makes the wake-ups of its nested frames stale.
 */
#include "engine/core/sequence.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

#include <exception>

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    // A throwing step ends its sequence (the awaiter, if any, goes on); the game keeps running.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a timed sequence threw and was ended: ") + e.what());
    } catch (...) {
        Debug::LogError("a timed sequence threw and was ended");
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    // Only a sequence that nobody awaits gets past this line; it marks its slot finished, and
    // Scheduler::resume() releases the slot once control returns there.
    if (promise.continuation) return promise.continuation;
    Scheduler::current().markFinished(promise.root);
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle parent) noexcept {
    // Both links must be set before the child runs: its waits park under this root, and its end
    // looks for the continuation.
    child.promise().continuation = parent;
    child.promise().root = parent.promise().root;
    return child;
}

bool SequenceHandle::running() const { return id_.valid() && Scheduler::current().running(id_); }

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    Scheduler::current().waitSeconds(h.promise().root, h, seconds);
}
void WaitFrame::await_suspend(Sequence::Handle h) const {
    Scheduler::current().waitFrame(h.promise().root, h);
}
void WaitEndOfFrame::await_suspend(Sequence::Handle h) const {
    Scheduler::current().waitEndOfFrame(h.promise().root, h);
}
void WaitUntil::await_suspend(Sequence::Handle h) {
    Scheduler::current().waitUntil(h.promise().root, h, std::move(predicate));
}

void ParkedSequence::resume() const { Scheduler::current().resume(root, frame); }

}  // namespace engine
