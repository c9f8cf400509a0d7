/*
 * Creates scene objects, tells behaviours when to wake, enable, start and update, and frees what
 * was destroyed. Changes of activity, enabling or parent end in sync(), which compares the state a
 * behaviour should have with the one it was last told and makes the callbacks that are due.
 * Destruction takes two steps: marking makes an object dead at once but keeps its memory, and
 * teardown later runs the last callbacks and frees it. The behaviour list and the queues hold raw
 * pointers into objects_, so they must be purged before the objects go.
 */
#include "engine/core/world.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Lists a parent ahead of its children; refresh() depends on that order.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}
}  // namespace

World::World(Log& log, Scheduler& scheduler) : log_(log), scheduler_(scheduler) {}

World::~World() { destroyAll(); }

GameObject& World::create(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.scene_ = activeScene_;
    // A new object starts as a root even when a parent is given; the move below then has a sibling
    // list to take it from.
    roots_.push_back(&object.transform_);
    if (parent && !parent->gameObject().alive()) {
        // Made under something already destroyed: it goes with it, at the frame's end.
        destroy(object);
    } else if (parent) {
        object.transform_.setParent(parent, false);
        // A child belongs to its parent's scene, which need not be the active one.
        object.scene_ = parent->gameObject().scene_;
    }
    if (buildDepth_ > 0) {
        // sync() returns early while this flag is set, so components added during the build stay
        // asleep until endBuild().
        object.pendingBuild_ = true;
        pendingBuild_.push_back(&object);
    }
    return object;
}

// Only the outermost build wakes anything: with two open, the first call takes the depth from 2 to
// 1 and returns, the second reaches 0 and goes on.
void World::endBuild() {
    if (--buildDepth_ > 0) return;
    // Wiring done: every object of the build is complete before the first one wakes.
    std::vector<GameObject*> built = std::move(pendingBuild_);
    pendingBuild_.clear();
    // An awake below may get other objects of the build freed, so they are held by Ref and looked
    // up again at their turn.
    std::vector<Ref<GameObject>> refs;
    refs.reserve(built.size());
    for (GameObject* o : built) {
        o->pendingBuild_ = false;
        refs.emplace_back(o);
    }
    for (auto& ref : refs) {
        GameObject* o = ref.get();
        if (!o) continue;
        // Goes by index and reads the size on each pass, because an awake may add components to
        // this object and invalidate iterators.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) sync(*b);
        }
    }
}

void World::componentAdded(GameObject& object, Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    behaviours_.push_back(behaviour);
    // A behaviour added to a dead object is listed but not synced, so it gets no awake.
    if (!object.alive()) return;
    sync(*behaviour);
}

void World::setActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    refresh(object);
}

void World::setEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled_ == enabled) return;
    behaviour.enabled_ = enabled;
    sync(behaviour);
}

// Moves a transform between sibling lists, then recomputes activity, since the new parent may be
// inactive where the old one was not.
void World::reparent(Transform& child, Transform* newParent, bool worldPositionStays) {
    if (newParent == child.parent_) return;
    // A destroyed object keeps its place until it is torn down, and nothing moves under one:
    // either would leave a live object pointing into freed memory.
    if (!child.gameObject().alive()) {
        log_.warning("'" + child.gameObject().name + "' is destroyed and cannot be moved");
        return;
    }
    if (newParent && !newParent->gameObject().alive()) {
        log_.warning("cannot move '" + child.gameObject().name + "' under '" + newParent->gameObject().name +
                     "', which is destroyed");
        return;
    }
    if (newParent && newParent->isChildOf(child)) {
        log_.error("cannot parent '" + child.gameObject().name + "' under its own descendant '" +
                   newParent->gameObject().name + "'");
        return;
    }
    // The world pose has to be read while the old parent is still linked; afterwards the same
    // calls would measure against the new one.
    glm::vec3 worldPos = child.position();
    glm::quat worldRot = child.rotation();
    glm::vec3 worldScale = child.lossyScale();

    // Must be fetched before parent_ changes, as siblings() is called again below to get the new
    // list.
    auto& oldSiblings = child.siblings();
    std::erase(oldSiblings, &child);
    child.parent_ = newParent;
    child.siblings().push_back(&child);

    if (worldPositionStays) {
        child.setPosition(worldPos);
        child.setRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // Local scale is world scale divided by the parent's: world 6 under a parent of 2 gives 3.
        // An axis where the parent's scale is 0 cannot be divided and takes the world value.
        child.localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                      parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                      parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    refresh(child.gameObject());
}

// Recomputes activeInHierarchy_ for the whole subtree before the first callback runs, so no
// callback sees a half-updated tree.
void World::refresh(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        // The parent's flag is already up to date here, because parents come first in the list;
        // the root reads that of a parent outside the subtree.
        Transform* parent = o->transform_.parent();
        bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
    }
    // Callbacks may change the hierarchy again; sync() reads the state as it is by then.
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        }
    }
    for (auto& ref : behaviours) {
        if (Behaviour* b = ref.get()) sync(*b);
    }
}

// Brings one behaviour in line with its flags. enabled_ is what was asked for, enabledState_ what
// the behaviour was last told, and a callback is made only where they call for a change, so
// repeated calls do no harm. Dead behaviours are left alone; their onDisable comes from the
// teardown.
void World::sync(Behaviour& b) {
    GameObject& object = b.gameObject();
    if (!b.alive() || object.pendingBuild_) return;
    if (object.activeInHierarchy_ && !b.awoken_) {
        // Set before the call, so that a sync() reached from inside awake does not wake it twice.
        b.awoken_ = true;
        b.awake();
    }
    // A behaviour destroyed in its own awake gets neither onEnable nor start.
    bool want = b.alive() && b.enabled_ && b.awoken_ && object.activeInHierarchy_;
    if (want && !b.enabledState_) {
        b.enabledState_ = true;
        // start runs once in a lifetime, and the queued flag keeps a behaviour that is switched
        // off and on before runStarts() from being queued twice.
        if (!b.started_ && !b.queuedForStart_) {
            b.queuedForStart_ = true;
            startQueue_.push_back(&b);
        }
        b.onEnable();
    } else if (!want && b.enabledState_) {
        b.enabledState_ = false;
        b.onDisable();
    }
    // Sequences stop when the object is inactive, but clearing enabled_ alone leaves them running.
    if (!object.activeInHierarchy_) b.stopAllSequences();
}

// Runs the starts queued so far. The queue is moved out first, so a behaviour enabled by one of
// these starts waits for the next call.
void World::runStarts() {
    if (startQueue_.empty()) return;
    std::vector<Behaviour*> queue = std::move(startQueue_);
    startQueue_.clear();
    for (Behaviour* b : queue) {
        // Cleared even when the start is skipped below, or sync() could not queue the behaviour
        // again later.
        b->queuedForStart_ = false;
        if (!b->alive() || b->started_) continue;
        if (!b->enabledState_) continue;  // queued again when next enabled
        b->started_ = true;
        b->start();
    }
}

// The count is taken up front: behaviours appended by a callback lie past n and wait for the next
// call. One that is enabled but not yet started is passed over.
void World::runFixedUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->enabledState_ && b->started_ && b->alive()) b->fixedUpdate();
    }
}

void World::runUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->enabledState_ && b->started_ && b->alive()) b->update();
    }
}

void World::runLateUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->enabledState_ && b->started_ && b->alive()) b->lateUpdate();
    }
}

// Makes the subtree dead without freeing it, so pointers to it stay valid until teardown.
// Descendants do not get queuedForDestroy_, so one of them can still be queued on its own later.
void World::markDestroyed(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->markDead();
        for (auto& c : o->components_) {
            c->markDead();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->stopAllSequences();
        }
    }
}

void World::destroy(GameObject& object) {
    if (object.queuedForDestroy_) return;
    object.queuedForDestroy_ = true;
    markDestroyed(object);
    destroyQueue_.push_back(&object);
}

// A component of an object already marked destroyed is dead too, so it returns here and is left to
// that object's teardown.
void World::destroy(Component& component) {
    if (!component.alive()) return;
    component.markDead();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) b->stopAllSequences();
    destroyedComponents_.push_back(&component);
}

// Ends whole subtrees in passes: onDisable for all, then onDestroy for all, then unlinking and
// freeing. Objects and components stay allocated through both callback passes, so callbacks can
// still reach one another.
void World::teardown(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* root : roots) collectSubtree(*root, all);

    std::vector<Behaviour*> behaviours;
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
        }
    }
    for (Behaviour* b : behaviours) {
        if (b->enabledState_) {
            // Flags are cleared before the callback so that it cannot be made a second time.
            b->enabledState_ = false;
            b->onDisable();
        }
    }
    for (Behaviour* b : behaviours) {
        // A behaviour that never woke, for example on an object that was never active, gets no
        // onDestroy.
        if (b->awoken_) {
            b->awoken_ = false;
            b->onDestroy();
        }
        b->stopAllSequences();
        b->cancelAllInvokes();
    }
    // Only the roots need unlinking; their descendants are freed along with their parents.
    for (GameObject* root : roots) {
        std::erase(root->transform_.siblings(), &root->transform_);
        root->transform_.parent_ = nullptr;
    }
    for (GameObject* o : all) o->freed_ = true;
    needsCompaction_ = true;
    compact();
}

// Drops freed objects from the lists in one pass each, instead of searching the lists once per
// object.
void World::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto freed = [](Component* c) { return c->gameObject().freed_; };
    std::erase_if(behaviours_, freed);
    std::erase_if(startQueue_, freed);
    std::erase_if(destroyedComponents_, freed);
    std::erase_if(destroyQueue_, [](GameObject* o) { return o->freed_; });
    std::erase_if(pendingBuild_, [](GameObject* o) { return o->freed_; });
    // Must come last: this deletes the objects and their components, and the filters above read
    // freed_ through those pointers.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->freed_; });
}

void World::flushDestroyed() {
    // Teardown callbacks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !destroyedComponents_.empty()) {
        std::vector<Component*> components = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            if (owner.queuedForDestroy_) continue;  // goes with its object
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (b->enabledState_) {
                    b->enabledState_ = false;
                    b->onDisable();
                }
                if (b->awoken_) {
                    b->awoken_ = false;
                    b->onDestroy();
                }
                b->cancelAllInvokes();
                // Both lists hold raw pointers, so the behaviour leaves them before the line that
                // deletes it.
                std::erase(behaviours_, b);
                std::erase(startQueue_, b);
            }
            std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }

        std::vector<GameObject*> roots;
        // If a child and then its parent were destroyed, both are queued. The child finds the
        // parent on its way up and is left out; otherwise its subtree would be collected twice.
        for (GameObject* o : destroyQueue_) {
            // Only the topmost destroyed object of a subtree is torn down as a root.
            bool underDestroyed = false;
            for (Transform* p = o->transform_.parent(); p; p = p->parent()) {
                if (std::find(destroyQueue_.begin(), destroyQueue_.end(), &p->gameObject()) != destroyQueue_.end()) {
                    underDestroyed = true;
                    break;
                }
            }
            if (!underDestroyed) roots.push_back(o);
        }
        // Emptied before the callbacks run, so that what they destroy is queued for the next pass
        // of the loop.
        destroyQueue_.clear();
        teardown(roots);
    }
}

// The test is put to roots only. Descendants share the fate of their root, whatever their own
// scene or survival flag says.
void World::destroyRootsWhere(const std::function<bool(const GameObject&)>& doomed) {
    flushDestroyed();
    // Teardown callbacks may make new objects; they go too. The cap stops a callback that makes
    // one every time from holding the game forever.
    for (int round = 0; round < 16; ++round) {
        std::vector<GameObject*> roots;
        // Collected first, because teardown() removes entries from roots_.
        for (Transform* t : roots_) {
            if (doomed(t->gameObject())) roots.push_back(&t->gameObject());
        }
        if (roots.empty()) return;
        for (GameObject* o : roots) {
            // Set by hand because these objects bypass destroy(); a callback that destroys one
            // again then returns early instead of queueing it.
            o->queuedForDestroy_ = true;
            markDestroyed(*o);
        }
        teardown(roots);
        flushDestroyed();
    }
    log_.error("objects kept making new objects while being destroyed; some were left");
}

void World::unloadScene(int scene) {
    destroyRootsWhere([scene](const GameObject& o) { return o.scene_ == scene && !o.dontDestroyOnLoad_; });
}

void World::destroyAll() {
    destroyRootsWhere([](const GameObject&) { return true; });
}

// Walks the objects in creation order, so among equal names the oldest active one wins.
GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->alive() && o->activeInHierarchy_ && o->name == name) return o.get();
    }
    return nullptr;
}

// The world is looked up once and kept, so the build is closed on the world that opened it.
BuildScope::BuildScope() : world_(World::current()) { world_.beginBuild(); }
BuildScope::~BuildScope() { world_.endBuild(); }

}  // namespace engine
