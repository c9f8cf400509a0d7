/*
 * Checks three small scene components by running simulated time and comparing the result with rate
 * times duration: a texture that scrolls, an obstacle that turns and a windmill that turns. The
 * rotation tests record an object's axes before stepping, then check that the turning axis held
 * still and that another axis swept the expected angle about it. The windmill is tested both with
 * a hub, where it must register itself, and without one.
 */
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "game/hub/animationtexture.h"
#include "game/hub/move_obstacle.h"
#include "game/hub/wind_mil_rotation.h"

#include "tests/game/hub/hub_fixture.h"

#include <glm/gtx/vector_angle.hpp>

namespace hubtest {
namespace {

class SceneComponentsTest : public HubTest {
protected:
    // A hub on its own, no build: only its registration slot matters here.
    GameManager& bareHub() {
        // Set before the component is added, so the mode is already in place when the hub starts.
        ModeSelection::Modes = static_cast<Modes>(-1);  // builds nothing
        return GameObject::create("GameManager").addComponent<GameManager>();
    }
    // Degrees between two directions, signed about `axis`.
    static float turnedAbout(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
        // orientedAngle needs unit vectors, hence the normalizing. The result lies within 180
        // degrees either way, so the tests keep their turns well below half a circle.
        return glm::degrees(glm::orientedAngle(glm::normalize(from), glm::normalize(to), glm::normalize(axis)));
    }
};

TEST_F(SceneComponentsTest, TheTextureScrollsTenUnitsLeftInTwentySecondsAtTheDefaultSpeed) {
    auto shared = engine::Material::create("River");
    GameObject& river = GameObject::create("River");
    auto& renderer = river.addComponent<engine::Renderer>();
    renderer.sharedMaterials = {shared};
    auto& scroll = river.addComponent<Animationtexture>();

    runtime.stepFor(20.0f);

    // Ten units in 20 s is -0.5 a second; the test below expects -1 after 2 s at the same rate.
    EXPECT_NEAR(scroll.offset().x, -10.0f, 1e-3f);
    EXPECT_NEAR(scroll.offset().y, 0.0f, 1e-6f);
    EXPECT_EQ(renderer.material()->mainTextureOffset, scroll.offset());
    // Only this object's copy scrolls; other holders of the material keep theirs.
    EXPECT_EQ(shared->mainTextureOffset, glm::vec2(0.0f));
}

TEST_F(SceneComponentsTest, AnObjectWithoutAMaterialKeepsCountingAndSaysSoOnce) {
    auto& scroll = GameObject::create("Bare").addComponent<Animationtexture>();
    runtime.stepFor(2.0f);
    EXPECT_NEAR(scroll.offset().x, -1.0f, 1e-4f);
    // Exactly one warning over two seconds of frames: the component must remember that it has
    // already complained.
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "has no material to scroll"), 1u);
}

TEST_F(SceneComponentsTest, AnObstacleTurnsFiveDegreesASecondAboutItsOwnUpAxis) {
    GameObject& obstacle = GameObject::create("Obstacle");
    obstacle.transform().setEulerAngles({0.0f, 0.0f, 30.0f});  // leaning: its own up is not the world's
    const glm::vec3 up = obstacle.transform().up();
    const glm::vec3 forward = obstacle.transform().forward();
    obstacle.addComponent<moveObstacle>();

    runtime.stepFor(2.0f);

    // A turn about the world's up axis would swing this leaning axis around, so its staying put
    // rules that out.
    EXPECT_NEAR(glm::distance(obstacle.transform().up(), up), 0.0f, 1e-4f);
    EXPECT_NEAR(turnedAbout(forward, obstacle.transform().forward(), up), 10.0f, 0.05f);
}

TEST_F(SceneComponentsTest, TheWindmillTurnsThirtyDegreesASecondAboutItsOwnForwardAxis) {
    // The hub exists before the windmill is added, so there is something to register with.
    GameManager& hub = bareHub();
    GameObject& mill = GameObject::create("WindMill");
    mill.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // facing east: its own forward is world x
    const glm::vec3 forward = mill.transform().forward();
    const glm::vec3 up = mill.transform().up();
    auto& holder = mill.addComponent<WindMilRotation>();
    holder.rotation = {0.0f, 0.0f, 1.0f};
    holder.speed = 30.0f;

    // Each step of 0.02 s turns 0.6 degrees at 30 degrees a second, and 50 of them make 30.
    runtime.stepFor(1.0f, 0.02f);  // 50 physics steps

    EXPECT_EQ(hub.TerrainObjRef.get(), &holder);
    EXPECT_NEAR(glm::distance(mill.transform().forward(), forward), 0.0f, 1e-4f);
    EXPECT_NEAR(turnedAbout(up, mill.transform().up(), forward), 30.0f, 0.05f);
}

TEST_F(SceneComponentsTest, WithoutAHubTheWindmillStillTurns) {
    GameObject& mill = GameObject::create("WindMill");
    const glm::vec3 up = mill.transform().up();
    auto& holder = mill.addComponent<WindMilRotation>();
    holder.rotation = {0.0f, 0.0f, 1.0f};
    holder.speed = 30.0f;
    runtime.stepFor(1.0f, 0.02f);
    EXPECT_FALSE(GameManager::_instance);
    // The mill was never rotated, so world z is also its own forward axis.
    EXPECT_NEAR(turnedAbout(up, mill.transform().up(), {0, 0, 1}), 30.0f, 0.05f);
}

}  // namespace
}  // namespace hubtest
