#pragma once
// The media service: the named media content registers (clips, textures, sprites, materials,
// resources by path), the quality levels, and the components the engine drives each frame
// (audio sources, cameras, animators, rigs), kept in creation order.
//
// The runtime calls update() once per frame before update (audio advances in real time) and
// animate() once per frame after update and the sequences, before lateUpdate (the IK pass:
// onAnimatorIK on the animators' objects, then the rig constraints).

#include "engine/media/audio_clip.h"
#include "engine/media/material.h"
#include "engine/media/quality_settings.h"
#include "engine/media/resources.h"
#include "engine/media/texture.h"

#include <algorithm>
#include <vector>

namespace engine {

class Log;
class AudioSource;
class Camera;
class Animator;
class RigBuilder;

// Components of one kind in creation order. They add themselves when made and leave when freed.
template <class T>
class Roster {
public:
    void add(T* item) { items_.push_back(item); }
    void remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

class MediaSystem {
public:
    explicit MediaSystem(Log& log);
    MediaSystem(const MediaSystem&) = delete;
    MediaSystem& operator=(const MediaSystem&) = delete;

    void update(float unscaledDt);
    void animate();

    Library<AudioClip>& clips() { return clips_; }
    Library<Texture>& textures() { return textures_; }
    Library<Sprite>& sprites() { return sprites_; }
    Library<Material>& materials() { return materials_; }
    ResourceRegistry& resources() { return resources_; }
    QualityLevels& quality() { return quality_; }

    Roster<AudioSource>& audioSources() { return audioSources_; }
    Roster<Camera>& cameras() { return cameras_; }
    Roster<Animator>& animators() { return animators_; }
    Roster<RigBuilder>& rigBuilders() { return rigBuilders_; }

    Log& log() { return log_; }

private:
    Log& log_;
    Library<AudioClip> clips_;
    Library<Texture> textures_;
    Library<Sprite> sprites_;
    Library<Material> materials_;
    ResourceRegistry resources_;
    QualityLevels quality_;
    Roster<AudioSource> audioSources_;
    Roster<Camera> cameras_;
    Roster<Animator> animators_;
    Roster<RigBuilder> rigBuilders_;
};

}  // namespace engine
