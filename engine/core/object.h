#pragma once
// Everything that lives in a scene (objects and components) can be destroyed while others still
// point at it. They share a small life record with every Ref, so a Ref to a destroyed thing tests
// false at once, long before its memory is torn down.

#include <cassert>
#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool alive() const { return life_->alive; }
    const std::shared_ptr<const ObjectLife> life() const { return life_; }

protected:
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
};

// A weak reference to an object or component. It never owns; once its target is destroyed it
// tests false and get() returns null, even while the memory is still there for the frame's end.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->life() : nullptr) {}
    Ref(T& target) : target_(&target), life_(target.life()) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : target_(other.get()), life_(target_ ? other.life() : nullptr) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* t = get();
        assert(t && "a destroyed or unset Ref was dereferenced; test it first");
        return t;
    }
    T& operator*() const { return *operator->(); }
    void reset() { target_ = nullptr; life_.reset(); }

    // Two refs are equal when they name the same live target; dead refs equal null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    const std::shared_ptr<const ObjectLife>& life() const { return life_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
};

// True when a plain pointer names something live (null and destroyed both read as unset).
inline bool isLive(const Object* object) { return object && object->alive(); }

}  // namespace engine
