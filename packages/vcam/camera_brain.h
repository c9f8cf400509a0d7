#pragma once
// Sits on the main camera and, each lateUpdate, puts that camera (its transform and field of
// view) at the live virtual camera of highest priority. Live means enabled on an active
// object; among equal priorities the one switched on last wins. Every live virtual camera is
// updated each frame, but only the shown one takes look input.
//
// A change of camera cuts, unless `blendTime` is above 0: then the camera eases from where it
// was to the new camera's moving pose over that many seconds of unscaled time (a camera move
// is presentation, so it finishes even while the game is paused).
// With no live virtual camera the main camera is left where it is.

#include "packages/vcam/virtual_camera.h"

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class Camera;
}

namespace pkg::vcam {

class CameraBrain : public engine::Behaviour {
public:
    float blendTime = 0.0f;  ///< seconds; 0 cuts

    // The camera shown, or null when none is live.
    VirtualCamera* activeVirtualCamera() const { return active_.get(); }
    bool isBlending() const { return blending_; }
    // (new camera, old camera or null) when the shown camera changes.
    engine::Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    // The camera that would be shown among `cameras`: highest priority, then latest activation.
    static VirtualCamera* pick(const std::vector<VirtualCamera*>& cameras);

    void lateUpdate() override;
    // Picks and places now, outside the frame (the first frame of a scene, tests).
    void manualUpdate() { place(); }

private:
    void place();
    void apply(const CameraPose& pose);

    engine::Ref<VirtualCamera> active_;
    CameraPose shown_;
    bool hasShown_ = false;
    CameraPose blendFrom_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace pkg::vcam
