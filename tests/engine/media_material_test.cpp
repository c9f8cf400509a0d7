/*
 * Checks how renderers share and copy materials, how LineRenderer keeps its points and how playing
 * and stopping spread through a tree of particle systems. Renderers from makeRenderer hold the
 * same body material, so an edit made through one shows on the others. Calling material() instead
 * puts a private copy in that renderer's slot and returns the same copy afterwards.
 */
#include "support/engine_fixture.h"

#include "engine/core/game_object.h"
#include "engine/media/line_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"

using engine::GameObject;
using engine::LineRenderer;
using engine::Material;
using engine::ParticleSystem;
using engine::Renderer;
using engine::Texture;
using enginetest::EngineTest;

namespace {

class Materials : public EngineTest {
protected:
    std::shared_ptr<Material> body = Material::create("CarBody");

    Renderer& makeRenderer(const char* name) {
        auto& r = GameObject::create(name).addComponent<Renderer>();
        // Copies the pointer and not the material, so each renderer made here refers to the same
        // object.
        r.sharedMaterials = {body};
        return r;
    }
};

TEST_F(Materials, ASharedMaterialChangesOnEveryRendererThatHoldsIt) {
    Renderer& a = makeRenderer("A");
    Renderer& b = makeRenderer("B");
    auto vinyl = Texture::create("Vinyl3");

    // Written through A and read back through B, which shows that there is one material behind
    // both.
    a.sharedMaterial()->color = {1, 0, 0, 1};
    a.sharedMaterial()->mainTexture = vinyl;
    EXPECT_EQ(b.sharedMaterial()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.sharedMaterial()->mainTextureName(), "Vinyl3");
    EXPECT_EQ(Material::find("CarBody"), body);

    body->mainTexture = nullptr;  // cleared
    EXPECT_EQ(a.sharedMaterial()->mainTextureName(), "");
}

TEST_F(Materials, OwnCopiesAreMadeOnceAndShowNowhereElse) {
    Renderer& a = makeRenderer("A");
    Renderer& b = makeRenderer("B");
    a.sharedMaterials.push_back(nullptr);  // an empty slot stays empty

    std::shared_ptr<Material> own = a.material();
    ASSERT_NE(own, body);
    EXPECT_EQ(own->name(), "CarBody (Instance)");
    // Asking for all materials copies slot by slot, and the empty slot has to pass through as
    // null.
    EXPECT_EQ(a.materials()[1], nullptr);
    EXPECT_EQ(a.material(), own);        // made once
    EXPECT_EQ(a.sharedMaterial(), own);  // and put in place of the shared one

    own->mainTextureOffset = {-10, 0};
    EXPECT_EQ(body->mainTextureOffset, glm::vec2(0, 0));
    EXPECT_EQ(b.sharedMaterial(), body);

    // A new shared material given later is copied again on the next use.
    a.sharedMaterials = {body};
    // The slot holds the shared material again, so the earlier copy no longer counts and a new one
    // is made.
    EXPECT_NE(a.material(), own);
    EXPECT_NE(a.material(), body);
}

TEST_F(Materials, LinePointsFollowTheCountAndRefuseBadIndices) {
    auto& go = GameObject::create("Path");
    // Moved off the origin so that world and local points differ: 1,2,3 stays as it is in world
    // space and becomes 11,2,3 in local space.
    go.transform().setPosition({10, 0, 0});
    auto& line = go.addComponent<LineRenderer>();
    EXPECT_TRUE(line.sharedMaterials.empty());

    line.setPositionCount(2);
    line.setPosition(0, {1, 2, 3});
    line.setPosition(1, {4, 5, 6});
    // With a count of 2 only indices 0 and 1 exist; 2 and -1 are refused with a warning each and
    // change nothing.
    line.setPosition(2, {7, 8, 9});
    line.setPosition(-1, {7, 8, 9});
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "was not set"), 2u);
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(1), glm::vec3(4, 5, 6));

    // Growing keeps the points already set and fills the new one with zeros.
    line.setPositionCount(3);
    EXPECT_EQ(line.getPosition(2), glm::vec3(0));
    EXPECT_EQ(line.worldPositions()[0], glm::vec3(1, 2, 3));
    line.useWorldSpace = false;
    EXPECT_EQ(line.worldPositions()[0], glm::vec3(11, 2, 3));

    line.setPositionCount(0);
    EXPECT_TRUE(line.positions().empty());
    // A negative count is taken as 0.
    line.setPositionCount(-4);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(Materials, ParticlesPlayAndStopWithTheirChildren) {
    auto& root = GameObject::create("Mud");
    auto& ps = root.addComponent<ParticleSystem>();
    auto& child = GameObject::create("Drops", &root.transform());
    auto& childPs = child.addComponent<ParticleSystem>();
    auto& sleeper = GameObject::create("Off", &root.transform());
    sleeper.setActive(false);
    auto& sleeperPs = sleeper.addComponent<ParticleSystem>();
    EXPECT_TRUE(ps.isPlaying());  // plays on awake by default

    ps.stop();
    EXPECT_TRUE(ps.isStopped() && childPs.isStopped());
    ps.play();
    EXPECT_TRUE(ps.isPlaying() && childPs.isPlaying());
    EXPECT_FALSE(sleeperPs.isPlaying());  // an inactive system cannot play
    // Passing false limits the call to this system, so the child plays on.
    ps.stop(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(childPs.isPlaying());

    ps.shape.radius = 0.4f;
    // Playing and emitting are separate states: with emission off the system still runs but gives
    // out no particles.
    ps.emission.enabled = false;
    ps.play(false);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
}

}  // namespace
