#pragma once
// The menu's one back-button event: an ordered list of handlers, each one operation bound to one
// component. Every change builds a new list and swaps it in, so a press works through the list
// as it stood when the press began.

#include "engine/core/behaviour.h"
#include "engine/core/method_key.h"
#include "engine/core/object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class BackButtonFunc : public engine::Behaviour {
public:
    // Appends, also when an equal handler is already there (it then runs twice).
    template <class T>
    void add(T& target, void (T::*method)()) {
        auto next = std::make_shared<List>(*OnBackButtonClikced);
        next->push_back(bind(target, method));
        OnBackButtonClikced = std::move(next);
    }
    // Takes out the last-added equal handler; nothing when there is none.
    template <class T>
    void remove(T& target, void (T::*method)()) {
        const engine::MethodKey key = engine::MethodKey::of(method);
        const List& now = *OnBackButtonClikced;
        for (std::size_t i = now.size(); i-- > 0;) {
            if (now[i].target != &target || !(now[i].key == key)) continue;
            auto next = std::make_shared<List>(now);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            OnBackButtonClikced = std::move(next);
            return;
        }
    }
    // Entering a screen: the list becomes that screen's one handler, whatever it held.
    template <class T>
    void set(T& target, void (T::*method)()) {
        OnBackButtonClikced = std::make_shared<List>(List{bind(target, method)});
    }
    template <class T>
    bool holds(T& target, void (T::*method)()) const {
        const engine::MethodKey key = engine::MethodKey::of(method);
        for (const Handler& h : *OnBackButtonClikced) {
            if (h.target == &target && h.key == key) return true;
        }
        return false;
    }

    std::size_t count() const { return OnBackButtonClikced->size(); }
    bool empty() const { return OnBackButtonClikced->empty(); }

    // Runs every handler in the order added; a handler whose component is gone is skipped.
    void invoke() const;
    // Bound to a button: raises the event when it holds a handler; no sound.
    void PressBackButton() { invoke(); }

private:
    struct Handler {
        std::function<void()> fn;
        std::shared_ptr<const engine::ObjectLife> life;
        const void* target = nullptr;
        engine::MethodKey key;
    };
    using List = std::vector<Handler>;

    template <class T>
    static Handler bind(T& target, void (T::*method)()) {
        T* t = &target;
        return Handler{[t, method] { (t->*method)(); }, target.life(), t, engine::MethodKey::of(method)};
    }

    std::shared_ptr<const List> OnBackButtonClikced = std::make_shared<List>();
};
