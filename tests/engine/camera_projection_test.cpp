/*
 * Checks the camera's conversions between world, viewport and screen space, and which camera
 * counts as the main one. The expected numbers assume a 1920 by 1080 screen and the 90 degree
 * vertical field of view set by makeCamera. Viewport points run from 0 to 1 across the camera's
 * own rect and carry the depth along the view axis in z. The ray and round-trip tests feed
 * projected points back in, so both directions have to agree.
 */
#include "support/engine_fixture.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using engine::Camera;
using engine::GameObject;
using enginetest::EngineTest;

namespace {

constexpr float kAspect = 1920.0f / 1080.0f;

// The default rotation is the identity, as glm::quat takes w first. The returned reference belongs
// to a new object, and the order of calls fixes the creation order that Camera::main() depends on.
Camera& makeCamera(const glm::vec3& position, const glm::quat& rotation = {1, 0, 0, 0}, std::string tag = "Untagged") {
    auto& go = GameObject::create("Cam");
    go.tag = std::move(tag);
    go.transform().setPositionAndRotation(position, rotation);
    auto& cam = go.addComponent<Camera>();
    cam.fieldOfView = 90.0f;  // tan(45°) = 1 keeps the expected values readable
    return cam;
}

// Removes the part of d that runs along the ray and measures what is left. This needs a direction
// of length 1; it also treats the ray as a full line, so points behind the origin count too.
float distanceToRay(const engine::Ray& ray, const glm::vec3& p) {
    const glm::vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

struct ViewportCase {
    const char* what;
    glm::vec3 world;
    glm::vec3 viewport;
};

class CameraProjection : public EngineTest {};

TEST_F(CameraProjection, WorldToViewportInFrontBesideAndBehind) {
    Camera& cam = makeCamera({0, 0, 0});
    // With tan(45°) = 1, x is 0.5 + X / (2 * depth * aspect) and y is 0.5 + Y / (2 * depth). For Y
    // = 30 at depth 10, y is 0.5 + 1.5 = 2. Behind the camera the negative depth flips both
    // offsets: Y = 3 at -10 gives 0.5 - 0.15 = 0.35.
    const ViewportCase cases[] = {
        {"on the axis: the centre, depth along the axis", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge of the view (vertical field of view)", {0, 10, 10}, {0.5f, 1.0f, 10}},
        {"right edge: the horizontal extent follows the aspect", {10 * kAspect, 0, 10}, {1.0f, 0.5f, 10}},
        {"left of centre", {-5, 0, 10}, {0.5f - 0.25f / kAspect, 0.5f, 10}},
        {"outside the view: beyond 1, not clamped", {0, 30, 10}, {0.5f, 2.0f, 10}},
        {"behind, on the axis: the centre, negative depth", {0, 0, -10}, {0.5f, 0.5f, -10}},
        {"behind, up and right: mirrored through the centre", {2, 3, -10}, {0.5f - 0.1f / kAspect, 0.35f, -10}},
    };
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 v = cam.worldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-5f);
    }
}

TEST_F(CameraProjection, PointBesideTheCameraPlaneStaysFinite) {
    Camera& cam = makeCamera({0, 0, 0});
    // The point has depth 0, where a plain perspective divide would give infinity. The result must
    // be finite and still lie past the right edge.
    const glm::vec3 v = cam.worldToViewportPoint({5, 0, 0});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_GT(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
}

TEST_F(CameraProjection, TurnedAndMovedCameraUsesItsOwnAxes) {
    // Turned 90° about y: it looks along world +x and its right is world -z.
    Camera& cam = makeCamera({1, 2, 3}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 ahead = cam.worldToViewportPoint({11, 2, 3});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // Five units towards world -z, this camera's right, so the point lands right of centre.
    EXPECT_GT(cam.worldToViewportPoint({11, 2, -2}).x, 0.5f);
}

TEST_F(CameraProjection, SplitScreenViewportsAreRelativeToEachRect) {
    Camera& left = makeCamera({0, 0, 0});
    left.rect = {0.0f, 0.0f, 0.5f, 1.0f};
    Camera& right = makeCamera({100, 0, 0});
    right.rect = {0.5f, 0.0f, 0.5f, 1.0f};

    // Half of 1920 pixels is 960, so the aspect follows the rect and not the whole screen.
    EXPECT_NEAR(left.aspect(), 960.0f / 1080.0f, 1e-6f);
    for (Camera* cam : {&left, &right}) {
        const glm::vec3 onAxis = cam->transform().position() + glm::vec3(0, 0, 10);
        const glm::vec3 v = cam->worldToViewportPoint(onAxis);
        EXPECT_NEAR(v.x, 0.5f, 1e-5f);
        EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    }
    // Screen points are in pixels of the whole screen: the left half is centred at 480, the right
    // half at 960 + 480 = 1440.
    EXPECT_NEAR(left.worldToScreenPoint({0, 0, 10}).x, 480.0f, 1e-3f);
    EXPECT_NEAR(right.worldToScreenPoint({100, 0, 10}).x, 1440.0f, 1e-3f);
    EXPECT_NEAR(right.worldToScreenPoint({100, 0, 10}).y, 540.0f, 1e-3f);
    // The half view is narrower: the same offset reaches further across it.
    EXPECT_NEAR(left.worldToViewportPoint({10 * 960.0f / 1080.0f, 0, 10}).x, 1.0f, 1e-5f);
}

TEST_F(CameraProjection, ScreenRayThroughTheCentreRunsDownTheViewAxis) {
    Camera& cam = makeCamera({0, 1, -5}, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    cam.nearClipPlane = 0.5f;
    const glm::vec3 forward = cam.transform().forward();

    // Pixel (960, 540) is the centre of the screen. The ray is expected to start on the near
    // plane, 0.5 along forward, not at the camera itself.
    const engine::Ray ray = cam.screenPointToRay({960, 540, cam.nearClipPlane});
    EXPECT_NEAR(glm::length(ray.origin - (glm::vec3(0, 1, -5) + forward * 0.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-6f);
}

TEST_F(CameraProjection, ScreenRayPassesThroughThePointThatProjectedThere) {
    Camera& cam = makeCamera({3, 2, 1}, glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0)));
    // The right half is used so that an offset rect takes part in the round trip; dropping the
    // offset in one direction would move the result.
    cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    for (const glm::vec3 p : {glm::vec3(5, 4, 20), glm::vec3(-4, 0, 12), glm::vec3(3, 2, 1.5f)}) {
        const glm::vec3 screen = cam.worldToScreenPoint(p);
        EXPECT_NEAR(distanceToRay(cam.screenPointToRay(screen), p), 0.0f, 1e-3f);
        // The depth kept in screen.z is what lets a pixel be turned back into a single point.
        const glm::vec3 back = cam.screenToWorldPoint(screen);
        EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f);
    }
}

TEST_F(CameraProjection, MainIsTheFirstUsableTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = makeCamera({0, 0, 0});
    Camera& off = makeCamera({0, 0, 0}, {1, 0, 0, 0}, "MainCamera");
    off.setEnabled(false);
    Camera& hidden = makeCamera({0, 0, 0}, {1, 0, 0, 0}, "MainCamera");
    hidden.gameObject().setActive(false);
    Camera& first = makeCamera({0, 0, 0}, {1, 0, 0, 0}, "MainCamera");
    makeCamera({0, 0, 0}, {1, 0, 0, 0}, "MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_NE(Camera::main(), &untagged);

    // This camera was created before first, so it takes over as soon as it can be used.
    off.setEnabled(true);
    EXPECT_EQ(Camera::main(), &off);  // creation order decides, not enabling order
    GameObject::destroy(&off.gameObject());
    // A destroyed camera is passed over at once, before the step that follows, and the answer
    // stays the same after that step.
    EXPECT_EQ(Camera::main(), &first);
    step();
    EXPECT_EQ(Camera::main(), &first);
}

}  // namespace
