#pragma once
// The handle of work that completes on a later frame, on the game thread: a load, a copy of a
// template, a scene load. A sequence can co_await it; a behaviour can ask for a callback. Either
// way, a waiter whose owner has been destroyed is never resumed or called.

#include "engine/core/object.h"
#include "engine/core/sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AsyncStatus { None, Succeeded, Failed };

template <class T>
class AsyncHandle {
public:
    struct State {
        AsyncStatus status = AsyncStatus::None;
        T result{};
        float progress = 0.0f;
        bool done = false;
        bool released = false;
        std::string key;
        std::string error;
        std::vector<ParkedSequence> waiters;
        std::vector<std::pair<std::shared_ptr<const ObjectLife>, std::function<void(AsyncHandle)>>> callbacks;
    };

    AsyncHandle() = default;
    explicit AsyncHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static AsyncHandle make(std::string key) {
        auto s = std::make_shared<State>();
        s->key = std::move(key);
        return AsyncHandle(std::move(s));
    }

    // Valid from creation until released.
    bool isValid() const { return state_ && !state_->released; }
    bool isDone() const { return state_ && state_->done; }
    AsyncStatus status() const { return state_ ? state_->status : AsyncStatus::None; }
    bool succeeded() const { return status() == AsyncStatus::Succeeded; }
    const T& result() const {
        static const T none{};
        return state_ ? state_->result : none;
    }
    float progress() const { return state_ ? state_->progress : 0.0f; }
    const std::string& key() const {
        static const std::string none;
        return state_ ? state_->key : none;
    }
    const std::string& error() const {
        static const std::string none;
        return state_ ? state_->error : none;
    }

    void onCompleted(const Object& owner, std::function<void(AsyncHandle)> callback) {
        if (!state_) return;
        if (state_->done) {
            if (owner.alive()) callback(*this);
            return;
        }
        state_->callbacks.emplace_back(owner.life(), std::move(callback));
    }

    // Producer side.
    void setProgress(float p) {
        if (state_) state_->progress = p;
    }
    void complete(AsyncStatus status, T result, std::string error = {}) {
        if (!state_ || state_->done) return;
        state_->status = status;
        state_->result = std::move(result);
        state_->error = std::move(error);
        state_->progress = 1.0f;
        state_->done = true;
        auto waiters = std::move(state_->waiters);
        auto callbacks = std::move(state_->callbacks);
        AsyncHandle self = *this;  // waiters may drop the last other copy
        for (auto& w : waiters) w.resume();
        for (auto& [life, fn] : callbacks) {
            if (life->alive) fn(self);
        }
    }
    void markReleased() {
        if (state_) state_->released = true;
    }

    bool await_ready() const noexcept { return !state_ || state_->done; }
    void await_suspend(Sequence::Handle h) { state_->waiters.push_back(park(h)); }
    AsyncHandle await_resume() const noexcept { return *this; }

    friend bool operator==(const AsyncHandle& a, const AsyncHandle& b) { return a.state_ == b.state_; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
