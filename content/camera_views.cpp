#include "content/camera_views.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/camera/input_handler_virtual_camera.h"
#include "game/camera/split_screen_cameras.h"
#include "game/hub/game_manager.h"

namespace content {

namespace {

// Both faces from 2.5 m in front and 1.6 m up, looking down at the whole figure.
constexpr glm::vec3 kSplitOffset{0.0f, 1.6f, 2.5f};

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
