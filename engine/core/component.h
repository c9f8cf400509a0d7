#pragma once
// A component is owned by one object for its whole life.

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // Shorthands for the owner's lookups.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
};

}  // namespace engine
