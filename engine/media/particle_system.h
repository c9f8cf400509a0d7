#pragma once
// A particle effect without particles: whether it plays, and the settings content gives it.
// Play and stop reach the systems on child objects too, unless told not to.

#include "engine/core/behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    struct Shape {
        float radius = 1.0f;  ///< metres, of the emitting sphere or circle
    };
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.0f;  ///< particles per second
    };

    bool playOnAwake = true;  ///< plays each time it is switched on
    bool looping = true;
    float startSize = 1.0f;  ///< metres
    Shape shape;
    Emission emission;

    void play(bool withChildren = true);
    void stop(bool withChildren = true);
    void pause(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Playing with emission on.
    bool isEmitting() const { return playing_ && emission.enabled; }

    void onEnable() override;
    void onDisable() override;

private:
    template <class F>
    void forEach(bool withChildren, F&& f);

    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
