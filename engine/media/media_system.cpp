#include "engine/media/media_system.h"

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/core/log.h"
#include "engine/media/audio_source.h"

namespace engine {

MediaSystem::MediaSystem(Log& log)
    : log_(log),
      clips_(log, "audio clip"),
      textures_(log, "texture"),
      sprites_(log, "sprite"),
      materials_(log, "material"),
      resources_(log),
      quality_(log) {}

void MediaSystem::update(float unscaledDt) {
    // Advancing calls no game code, so the roster cannot change under us.
    for (AudioSource* source : audioSources_.items()) {
        if (source->alive() && source->isActiveAndEnabled()) source->advance(unscaledDt);
    }
}

void MediaSystem::animate() {
    if (animators_.items().empty() && rigBuilders_.items().empty()) return;
    // onAnimatorIK may create or destroy animators: walk a snapshot of weak references.
    std::vector<Ref<Animator>> animators(animators_.items().begin(), animators_.items().end());
    for (const Ref<Animator>& animator : animators) {
        if (Animator* a = animator.get()) a->runIKPass();
    }
    std::vector<Ref<RigBuilder>> builders(rigBuilders_.items().begin(), rigBuilders_.items().end());
    for (const Ref<RigBuilder>& builder : builders) {
        if (RigBuilder* b = builder.get()) b->evaluate();
    }
}

}  // namespace engine
