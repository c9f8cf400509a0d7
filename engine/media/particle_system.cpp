/*
 * Switches particle systems between playing, paused and stopped, held in two flags of which at
 * most one is set. Each public call goes through forEach(), which applies it to this system alone
 * or to those found in the object's hierarchy.
 */
#include "engine/media/particle_system.h"

#include "engine/core/game_object.h"

namespace engine {

template <class F>
void ParticleSystem::forEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().getComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::play(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        // An inactive system cannot play; it starts when switched on if it plays on awake.
        if (!ps.isActiveAndEnabled()) return;
        ps.playing_ = true;
        ps.paused_ = false;
    });
}

void ParticleSystem::stop(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.paused_ = false;
    });
}

void ParticleSystem::pause(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        // A stopped system stays stopped rather than becoming paused.
        if (!ps.playing_) return;
        ps.playing_ = false;
        ps.paused_ = true;
    });
}

void ParticleSystem::onEnable() {
    // Passing false keeps the other systems in the hierarchy out of it.
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() { stop(false); }

}  // namespace engine
