/*
 * Implements the parts of a scene object that need its world: creation, lookup, destruction and
 * activation are passed on to it, while the layer, the scene-load flag and component ownership are
 * handled here.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) {
    return World::current().create(std::move(name), parent);
}

void GameObject::destroy(GameObject* object) {
    if (isLive(object)) object->world_->destroy(*object);
}

void GameObject::destroy(Component* component) {
    if (isLive(component)) component->gameObject().world_->destroy(*component);
}

GameObject* GameObject::find(std::string_view name) { return World::current().find(name); }

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        world_->log().error("layer " + std::to_string(layer) + " of '" + name + "' is outside 0-31; kept " +
                            std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (!alive()) return;
    world_->setActive(*this, active);
}

// The flag is kept on the root alone and looked up through the parents on each query, so a child
// moved under another root follows that root's flag.
void GameObject::dontDestroyOnLoad() { transform_.root().gameObject().dontDestroyOnLoad_ = true; }

bool GameObject::survivesSceneLoad() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().dontDestroyOnLoad_;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // A component added to a destroyed object is dead from the start, and is marked so before the
    // world hears of it.
    if (!alive()) c.markDead();
    world_->componentAdded(*this, c);
    return c;
}

Transform& Component::transform() const { return owner_->transform(); }

}  // namespace engine
