#pragma once
// Listener lists: what a button, slider or trigger calls, bound by content or added by code.
// invoke() calls a snapshot, so listeners may add or remove listeners while it runs; a listener
// bound to an object is skipped once that object is destroyed.

#include "engine/core/method_key.h"
#include "engine/core/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    ListenerId add(std::function<void(Args...)> fn) { return push(std::move(fn), nullptr, nullptr, {}); }

    // Binds a method of a live object; removable by the same object and method.
    template <class T>
    ListenerId add(T& target, void (T::*method)(Args...)) {
        T* t = &target;
        return push([t, method](Args... args) { (t->*method)(args...); }, lifeOf(target), t, MethodKey::of(method));
    }

    // The editor's binding of a method with one constant argument (an index, a name, a panel).
    template <class T, class A, class V>
        requires(sizeof...(Args) == 0)
    ListenerId add(T& target, void (T::*method)(A), V argument) {
        T* t = &target;
        std::decay_t<A> arg = argument;
        return push([t, method, arg]() { (t->*method)(arg); }, lifeOf(target), t, MethodKey::of(method));
    }

    void remove(ListenerId id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    template <class M, class T>
    void remove(T& target, M method) {
        MethodKey key = MethodKey::of(method);
        std::erase_if(listeners_, [&](const Listener& l) { return l.target == &target && l.key == key; });
    }
    void removeAll() { listeners_.clear(); }
    std::size_t count() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

    void invoke(Args... args) const {
        if (listeners_.empty()) return;
        std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) {
            if (l.life && !l.life->alive) continue;
            l.fn(args...);
        }
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
        std::shared_ptr<const ObjectLife> life;
        const void* target;
        MethodKey key;
    };

    template <class T>
    static std::shared_ptr<const ObjectLife> lifeOf(T& target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target.life();
        } else {
            return nullptr;
        }
    }

    ListenerId push(std::function<void(Args...)> fn, std::shared_ptr<const ObjectLife> life, const void* target,
                    MethodKey key) {
        ListenerId id = ++nextId_;
        listeners_.push_back(Listener{id, std::move(fn), std::move(life), target, key});
        return id;
    }

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace engine
