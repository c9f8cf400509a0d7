// The scene pass on small worlds, drawn off screen and read back: what each kind of object
// looks like through a camera, checked by colour with tolerances at chosen pixels.
#include "support/render_fixture.h"

#include "engine/core/game_object.h"
#include "engine/media/line_renderer.h"
#include "engine/media/mesh_shape.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::gl::FrameRenderer;
using engine::gl::OffscreenTarget;

constexpr int kWidth = 192, kHeight = 108;  // the virtual screen's aspect, no letterbox

struct Picture {
    std::vector<std::uint8_t> rgba;
    // (x, y) from the picture's top-left, as a viewer shows it.
    glm::vec3 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
};

// The hue of `seen` is `colour`'s, at some brightness the light gives it.
bool shows(glm::vec3 seen, glm::vec3 colour, float tolerance = 0.08f) {
    const float k = glm::dot(seen, colour) / glm::dot(colour, colour);
    return k > 0.25f && glm::length(seen - k * colour) < tolerance;
}
bool isSky(glm::vec3 c) { return c.z > c.x + 0.1f && c.z > 0.75f; }

class RenderScene : public enginetest::RenderTest {
protected:
    engine::Camera* camera = nullptr;

    void SetUp() override {
        makeRenderer(kWidth, kHeight);
        if (HasFatalFailure()) return;
        camera = &levelEye();
        step();
    }
    Picture draw() {
        return {drawPixels(kWidth, kHeight)};
    }
    GameObject& boxAhead(glm::vec4 colour, float distance = 6.0f) {
        GameObject& go = GameObject::create("Box");
        go.transform().setPosition({0.0f, 2.0f, distance});
        go.addComponent<engine::BoxCollider>().size = glm::vec3(2.0f);
        auto material = engine::Material::create("paint");
        material->color = colour;
        go.addComponent<engine::Renderer>().sharedMaterials = {material};
        return go;
    }
    engine::TerrainCollider& flatGround(float height = 0.0f) {
        GameObject& go = GameObject::create("Ground");
        auto& t = go.addComponent<engine::TerrainCollider>();
        t.origin = {-100.0f, 0.0f, -100.0f};
        t.cellSize = 1.0f;
        t.columns = t.rows = 201;
        t.heights.assign(201 * 201, height);
        return t;
    }
    std::size_t warningsWith(const std::string& text) {
        std::size_t n = 0;
        for (const auto& line : log().lines()) {
            if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
        }
        return n;
    }
};

constexpr glm::vec3 kRed{0.9f, 0.1f, 0.1f};
constexpr glm::vec3 kCentre{kWidth / 2, kHeight / 2, 0};

TEST_F(RenderScene, AboveTheHorizonIsSkyAndBelowItTheGroundInItsPaint) {
    auto& ground = flatGround();
    auto& paint = ground.gameObject().addComponent<engine::GroundPaint>();
    paint.colourAt = [](float x, float) { return x < 0.0f ? glm::vec4(0.2f, 0.2f, 0.8f, 1) : glm::vec4(0.3f, 0.6f, 0.2f, 1); };
    step();
    const Picture p = draw();
    EXPECT_TRUE(isSky(p.at(kWidth / 2, 5))) << "top";
    EXPECT_TRUE(shows(p.at(kWidth * 3 / 4, kHeight - 5), {0.3f, 0.6f, 0.2f})) << "ground east of x = 0";
    EXPECT_TRUE(shows(p.at(kWidth / 4, kHeight - 5), {0.2f, 0.2f, 0.8f})) << "ground west of x = 0";
}

TEST_F(RenderScene, ATerrainIsRebuiltWhenItsHeightsChange) {
    auto& ground = flatGround(0.0f);
    step();
    EXPECT_TRUE(isSky(draw().at(kWidth / 2, kHeight / 2 - 10)));
    // A wall of ground higher than the eye: once told, the picture above the horizon is ground.
    std::fill(ground.heights.begin(), ground.heights.end(), 0.0f);
    for (int i = 0; i < 201; ++i) {
        for (int j = 120; j < 201; ++j) ground.heights[static_cast<std::size_t>(j * 201 + i)] = 30.0f;
    }
    EXPECT_TRUE(isSky(draw().at(kWidth / 2, kHeight / 2 - 10))) << "edited in place, not yet told";
    ground.heightsChanged();
    EXPECT_FALSE(isSky(draw().at(kWidth / 2, kHeight / 2 - 10)));
}

TEST_F(RenderScene, FarGroundIsDrawnToTheHorizonWithNoSkyShowingThroughIt) {
    auto& ground = flatGround();
    ground.origin = {-400.0f, 0.0f, -400.0f};
    ground.cellSize = 4.0f;  // 800 m across: most of it far enough to be drawn coarse
    step();
    const Picture p = draw();
    // Just below the horizon the ground is a few hundred metres off.
    for (int y = kHeight / 2 + 1; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; x += 7) ASSERT_FALSE(isSky(p.at(x, y))) << x << ", " << y;
    }
}

TEST_F(RenderScene, ABodyOverTheGroundCastsASoftShadowAndThePictureStaysOpaque) {
    flatGround();
    step();
    // The ground 5 m ahead, where the shadow will fall, in picture pixels from the top-left.
    const glm::vec3 s = camera->worldToScreenPoint({0.0f, 0.0f, 5.0f}) * (static_cast<float>(kWidth) / 1920.0f);
    const int x = static_cast<int>(s.x), y = kHeight - 1 - static_cast<int>(s.y);
    const glm::vec3 bare = draw().at(x, y);

    GameObject& crate = GameObject::create("Crate");
    crate.transform().setPosition({0.0f, 0.6f, 5.5f});
    crate.addComponent<engine::RigidBody>().isKinematic = true;
    crate.addComponent<engine::BoxCollider>().size = {3.0f, 0.2f, 0.2f};  // a thin bar: the ground shows under it
    const Picture p = draw();
    EXPECT_LT(glm::length(p.at(x, y)), glm::length(bare) * 0.9f) << "darker under the body";
    EXPECT_TRUE(shows(p.at(x, y), bare, 0.1f)) << "the same ground, in shadow";
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], 255) << "pixel " << i / 4;
}

struct ShapeCase {
    const char* what;
    std::function<void(GameObject&)> build;  // on a fresh object 6 m ahead, at the eye's height
    bool drawn;                              // does the centre pixel show the object
    glm::vec3 colour;                        // what it shows when drawn
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what; }

class Shapes : public RenderScene, public ::testing::WithParamInterface<ShapeCase> {};

std::shared_ptr<engine::Material> red() {
    auto m = engine::Material::create("red");
    m->color = glm::vec4(kRed, 1.0f);
    return m;
}

const ShapeCase kShapes[] = {
    {"a box collider in its renderer's material",
     [](GameObject& go) {
         go.addComponent<engine::BoxCollider>();
         go.addComponent<engine::Renderer>().sharedMaterials = {red()};
     },
     true, kRed},
    {"a sphere collider with no renderer, in its layer's colour",
     [](GameObject& go) { go.addComponent<engine::SphereCollider>().radius = 1.0f; }, true, {0.56f, 0.53f, 0.48f}},
    {"a capsule along x",
     [](GameObject& go) {
         auto& c = go.addComponent<engine::CapsuleCollider>();
         c.direction = 0;
         c.height = 3.0f;
         go.addComponent<engine::Renderer>().sharedMaterials = {red()};
     },
     true, kRed},
    {"a trigger, which is not drawn",
     [](GameObject& go) {
         go.addComponent<engine::BoxCollider>().isTrigger = true;
         go.addComponent<engine::Renderer>().sharedMaterials = {red()};
     },
     false, {}},
    {"an inactive object",
     [](GameObject& go) {
         go.addComponent<engine::BoxCollider>();
         go.setActive(false);
     },
     false, {}},
    {"a renderer with a shape and no collider, in the shape's material slot",
     [](GameObject& go) {
         auto& s = go.addComponent<engine::MeshShape>();
         s.kind = engine::MeshShapeKind::Cylinder;
         s.materialSlot = 1;
         auto blue = engine::Material::create("blue");
         blue->color = {0.1f, 0.2f, 0.9f, 1.0f};
         go.addComponent<engine::Renderer>().sharedMaterials = {red(), blue};
     },
     true, {0.1f, 0.2f, 0.9f}},
    {"a renderer with neither shape nor collider, which has nothing to draw",
     [](GameObject& go) { go.addComponent<engine::Renderer>().sharedMaterials = {red()}; }, false, {}},
    {"a collider hidden by a shape of zero size",
     [](GameObject& go) {
         go.addComponent<engine::BoxCollider>();
         go.addComponent<engine::MeshShape>().size = glm::vec3(0.0f);
     },
     false, {}},
    {"a shape moved by its pose, out of the centre",
     [](GameObject& go) {
         go.addComponent<engine::MeshShape>().localPose = [] {
             return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 10.0f, 0.0f));
         };
     },
     false, {}},
    {"a shape whose pose is not finite",
     [](GameObject& go) {
         go.addComponent<engine::MeshShape>().localPose = [] { return glm::mat4(std::numeric_limits<float>::quiet_NaN()); };
     },
     false, {}},
    {"a texture's colour times the material's",
     [](GameObject& go) {
         go.addComponent<engine::BoxCollider>();
         auto texture = engine::Texture::create("stripes");
         texture->colour = glm::vec4(0.2f, 0.9f, 0.2f, 1.0f);
         auto m = engine::Material::create("white");
         m->mainTexture = texture;
         go.addComponent<engine::Renderer>().sharedMaterials = {m};
     },
     true, {0.2f, 0.9f, 0.2f}},
};

TEST_P(Shapes, ShowAtTheCentreInTheirColourOrNotAtAll) {
    const ShapeCase& c = GetParam();
    GameObject& go = GameObject::create("Thing");
    go.transform().setPosition({0.0f, 2.0f, 6.0f});
    c.build(go);
    step();
    const glm::vec3 seen = draw().at(kWidth / 2, kHeight / 2);
    if (c.drawn) {
        EXPECT_TRUE(shows(seen, c.colour)) << seen.x << " " << seen.y << " " << seen.z;
    } else {
        EXPECT_TRUE(isSky(seen)) << seen.x << " " << seen.y << " " << seen.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Shapes, ::testing::ValuesIn(kShapes));

TEST_F(RenderScene, ATextureWithNoColourShowsMagentaWithOneWarningForItsName) {
    GameObject& go = boxAhead(glm::vec4(1.0f));
    go.getComponent<engine::Renderer>()->sharedMaterial()->mainTexture = engine::Texture::create("unpainted");
    step();
    EXPECT_TRUE(shows(draw().at(kWidth / 2, kHeight / 2), {1.0f, 0.0f, 1.0f}));
    draw();
    EXPECT_EQ(warningsWith("'unpainted'"), 1u);
}

TEST_F(RenderScene, TranslucentGlassLetsWhatIsBehindItShowThrough) {
    boxAhead(glm::vec4(kRed, 1.0f), 8.0f);
    GameObject& glass = boxAhead(glm::vec4(0.1f, 0.1f, 0.9f, 0.5f), 5.0f);
    glass.name = "Glass";
    step();
    const glm::vec3 seen = draw().at(kWidth / 2, kHeight / 2);
    EXPECT_GT(seen.x, 0.1f) << "the red box behind";
    EXPECT_GT(seen.z, 0.2f) << "the blue glass in front";
}

TEST_F(RenderScene, ALineIsARibbonOfItsWidthAndColourAlongItsPoints) {
    GameObject& go = GameObject::create("Line");
    auto& line = go.addComponent<engine::LineRenderer>();
    line.setPositions({{-20.0f, 2.0f, 10.0f}, {20.0f, 2.0f, 10.0f}});  // across the view at eye height
    line.startWidth = line.endWidth = 0.5f;
    line.startColor = line.endColor = {1.0f, 0.9f, 0.1f, 1.0f};
    step();
    const Picture p = draw();
    for (int x : {20, kWidth / 2, kWidth - 20}) {
        EXPECT_TRUE(shows(p.at(x, kHeight / 2), {1.0f, 0.9f, 0.1f})) << x;
    }
    EXPECT_TRUE(isSky(p.at(kWidth / 2, kHeight / 2 - 10))) << "a thin ribbon, not a wall";
}

TEST_F(RenderScene, ParticlesShowWhilePlayingAndNotOnceStopped) {
    GameObject& go = GameObject::create("Dust");
    go.transform().setPosition({0.0f, 1.5f, 6.0f});
    auto& ps = go.addComponent<engine::ParticleSystem>();
    ps.stop();
    ps.startSize = 2.0f;
    ps.shape.radius = 0.5f;
    ps.emission.rateOverTime = 40.0f;
    step();
    const auto dusty = [&] {
        const Picture p = draw();
        int n = 0;
        for (int y = kHeight / 2 - 15; y < kHeight / 2 + 15; ++y) {
            for (int x = kWidth / 2 - 15; x < kWidth / 2 + 15; ++x) n += isSky(p.at(x, y)) ? 0 : 1;
        }
        return n;
    };
    EXPECT_EQ(dusty(), 0);
    ps.play();
    EXPECT_GT(dusty(), 100);
    ps.stop();
    EXPECT_EQ(dusty(), 0);
}

TEST_F(RenderScene, TwoCamerasSideBySideEachDrawTheirOwnView) {
    camera->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    GameObject& other = GameObject::create("Other");
    other.transform().setPosition({100.0f, 2.0f, 0.0f});
    other.addComponent<engine::Camera>().rect = {0.5f, 0.0f, 0.5f, 1.0f};
    boxAhead(glm::vec4(kRed, 1.0f));
    GameObject& far = boxAhead(glm::vec4(0.1f, 0.8f, 0.1f, 1.0f));
    far.transform().setPosition({100.0f, 2.0f, 6.0f});
    step();
    const Picture p = draw();
    EXPECT_TRUE(shows(p.at(kWidth / 4, kHeight / 2), kRed));
    EXPECT_TRUE(shows(p.at(kWidth * 3 / 4, kHeight / 2), {0.1f, 0.8f, 0.1f}));
}

TEST_F(RenderScene, NothingUnderACanvasIsDrawnInTheWorld) {
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& box = boxAhead(glm::vec4(kRed, 1.0f));
    box.transform().setParent(&canvas.transform(), true);
    step();
    box.transform().setPosition({0.0f, 2.0f, 6.0f});  // wherever the canvas put itself
    EXPECT_TRUE(isSky(draw().at(kWidth / 2, kHeight / 2)));
    // Taken out from under it, the same box shows.
    box.transform().setParent(nullptr, true);
    EXPECT_TRUE(shows(draw().at(kWidth / 2, kHeight / 2), kRed));
}

TEST_F(RenderScene, ACameraWithNoSizeOrNonsenseSettingsDrawsWithoutCrashing) {
    boxAhead(glm::vec4(kRed, 1.0f));
    camera->nearClipPlane = -1.0f;
    camera->farClipPlane = std::numeric_limits<float>::quiet_NaN();
    camera->fieldOfView = 0.0f;
    step();
    draw();
    camera->rect = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->transform().setPosition(glm::vec3(std::numeric_limits<float>::infinity()));
    draw();
    GameObject::create("Eye2").addComponent<engine::Camera>();
    camera->transform().setPosition({0.0f, 2.0f, 0.0f});
    EXPECT_NO_FATAL_FAILURE(draw());
}

}  // namespace
