#pragma once
// Owns every scene object and drives their life cycles. The per-frame phases iterate over a
// flat list of behaviours in creation order; what is created during a phase joins the next
// frame, what is destroyed is skipped at once and freed at the frame's end.

#include "engine/core/game_object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log;
class Scheduler;

class World {
public:
    World(Log& log, Scheduler& scheduler);
    World(const World&) = delete;
    ~World();

    static World& current();

    GameObject& create(std::string name, Transform* parent);
    void destroy(GameObject& object);
    void destroy(Component& component);

    // Frame phases, called by the runtime.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    // Tears down what was destroyed this frame: onDisable for all, then onDestroy, then frees.
    void flushDestroyed();
    // Scene unload: destroys and tears down at once every object of `scene` not marked to survive.
    void unloadScene(int scene);
    void destroyAll();

    int activeScene() const { return activeScene_; }
    void setActiveScene(int scene) { activeScene_ = scene; }

    // While a build is open, created objects and added components wait; closing the outermost
    // build wakes them all, in creation order, so builders can wire references first.
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    GameObject* find(std::string_view name) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<Transform*>& roots() { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    Log& log() const { return log_; }

    // Internal hooks of GameObject, Transform and Behaviour.
    void componentAdded(GameObject& object, Component& component);
    void setActive(GameObject& object, bool active);
    void setEnabled(Behaviour& behaviour, bool enabled);
    void reparent(Transform& child, Transform* newParent, bool worldPositionStays);

private:
    void refresh(GameObject& root);
    void sync(Behaviour& behaviour);
    void markDestroyed(GameObject& object);
    void destroyRootsWhere(const std::function<bool(const GameObject&)>& doomed);
    void teardown(const std::vector<GameObject*>& roots);
    void compact();

    Log& log_;
    Scheduler& scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> startQueue_;
    std::vector<GameObject*> pendingBuild_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyedComponents_;
    int buildDepth_ = 0;
    int activeScene_ = 0;
    bool needsCompaction_ = false;
};

// Opens a build on the current world for its lifetime.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    World& world_;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->getComponent<T>()) {
            if (includeInactive) return t;
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!static_cast<Behaviour*>(t)->enabled()) continue;
            }
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
