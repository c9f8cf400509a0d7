#pragma once
// Timed sequences: C++20 coroutines that belong to a behaviour.
//
//   Sequence Door::open() {
//       animator.setBool("OpenDoor", true);   // runs inside startSequence(open())
//       co_await wait(1.5f);                   // scaled seconds
//       co_await nextFrame();
//       co_await until([&] { return seated; });
//       co_await closeDoor();                  // another sequence, run to its end
//   }
//
// g++ 12 destroys a class temporary wrongly when it is the object of a member call inside the
// awaited expression (`co_await AssetRef{"x"}.instantiateAsync()`): name such an object first.
//
// The scheduler resumes them; a stopped sequence is destroyed without being resumed again, and a
// stale wake-up (its slot's generation moved on) is ignored, so nothing dangles.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;

// Names one started sequence; stale once it has ended or been stopped.
struct SequenceId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(SequenceId, SequenceId) = default;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
        SequenceId root;                       // the started sequence this frame runs under

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it at once, nested, and resumes the awaiter when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return {handle_}; }
    Awaiter operator co_await() && noexcept { return {handle_}; }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// What startSequence returns: tests whether the sequence still runs, and stops it.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(SequenceId id) : id_(id) {}
    SequenceId id() const { return id_; }
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    SequenceId id_;
};

// --- Waits -----------------------------------------------------------------------------------

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked at once, then once a frame after the frame's updates.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
inline WaitUntil until(std::function<bool()> predicate) { return {std::move(predicate)}; }

// For awaitables outside this file (load handles): park the suspended frame until `resume`.
struct ParkedSequence {
    SequenceId root;
    std::coroutine_handle<> frame;
    void resume() const;  // does nothing once the sequence has been stopped
};
inline ParkedSequence park(Sequence::Handle h) { return {h.promise().root, h}; }

}  // namespace engine
