#include "content/camera_views.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/camera/input_handler_virtual_camera.h"
#include "game/camera/split_screen_cameras.h"
#include "game/hub/game_manager.h"

namespace content {

namespace {

// Both faces from 4 m in front and 1 m up. The cameras look at the figure's feet, so only from
// this far and this low does the whole figure fit in the 60 degree view, cap included.
constexpr glm::vec3 kSplitOffset{0.0f, 1.0f, 4.0f};

engine::Camera& splitCamera(const char* name, engine::GameObject& view, float left) {
    engine::GameObject& go = engine::GameObject::create(name, &view.transform());
    auto& camera = go.addComponent<engine::Camera>();
    camera.rect = {left, 0.0f, 0.5f, 1.0f};
    camera.depth = 10.0f;  // over the main camera's full-screen picture
    return camera;
}

}  // namespace

void buildCameraViews(GameManager& hub, engine::GameObject& lookArea) {
    lookArea.addComponent<InputHandlerVirtualCamera>();
    if (!hub.SplitScreen) return;
    // Inside the split-screen view, so they run only while the call shows it.
    engine::GameObject& view = *hub.SplitScreen;
    splitCamera("SplitCameraFriend", view, 0.0f).gameObject().addComponent<Camera_Handler_Hanry>().CameraPositionSet = kSplitOffset;
    splitCamera("SplitCameraPlayer", view, 0.5f).gameObject().addComponent<Camera_PositionSplit>().CameraPositionSet = kSplitOffset;
}

}  // namespace content
