/*
 * Gathers the virtual cameras each late update, picks one, has the enabled ones work out their
 * poses, and copies the picked pose onto this object and its Camera. The order matters: poses are
 * updated before the picked state is read. The last pose applied stays in shown_, which is where a
 * blend starts.
 */
#include "packages/vcam/camera_brain.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace pkg::vcam {

VirtualCamera* CameraBrain::pick(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras) {
        if (!engine::isLive(c) || !c->isActiveAndEnabled()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationStamp() > best->activationStamp())) {
            best = c;
        }
    }
    return best;
}

void CameraBrain::lateUpdate() { place(); }

void CameraBrain::place() {
    engine::Runtime& rt = engine::Runtime::current();
    const std::vector<VirtualCamera*> cameras = rt.world().findObjectsOfType<VirtualCamera>();
    VirtualCamera* best = pick(cameras);
    VirtualCamera* previous = active_.get();

    const float dt = rt.time().deltaTime();
    // Only the picked camera is told it is live, so look input steers one camera while the others
    // keep following their targets and are up to date when a switch reaches them.
    for (VirtualCamera* c : cameras) {
        if (c->isActiveAndEnabled()) c->updateState(dt, c == best);
    }

    if (best != previous) {
        active_ = best;
        blending_ = best && blendTime > 0.0f && hasShown_;
        // Starting from the pose last applied, not the old camera's own state, keeps the picture
        // continuous when a switch comes in the middle of another blend.
        blendFrom_ = shown_;
        blendElapsed_ = 0.0f;
        cameraActivated.invoke(best, previous);
    }
    if (!best) return;

    CameraPose pose = best->state();
    if (blending_) {
        blendElapsed_ += rt.time().unscaledDeltaTime();
        const float t = std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f);
        // With blendTime 2 and 0.5 s elapsed, t is 0.25 and s about 0.156.
        const float s = t * t * (3.0f - 2.0f * t);  // eases in and out
        pose.position = glm::mix(blendFrom_.position, pose.position, s);
        pose.rotation = glm::slerp(blendFrom_.rotation, pose.rotation, s);
        pose.fieldOfView = blendFrom_.fieldOfView + (pose.fieldOfView - blendFrom_.fieldOfView) * s;
        if (t >= 1.0f) blending_ = false;
    }
    apply(pose);
}

void CameraBrain::apply(const CameraPose& pose) {
    transform().setPositionAndRotation(pose.position, pose.rotation);
    shown_ = pose;
    hasShown_ = true;
    if (engine::Camera* camera = getComponent<engine::Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
    } else if (!warnedNoCamera_) {
        warnedNoCamera_ = true;
        engine::Log::current().warning("camera brain on '" + gameObject().name +
                                       "' has no Camera on its object; it moves the object only");
    }
}

}  // namespace pkg::vcam
