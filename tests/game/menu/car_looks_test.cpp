// What a car template gives the renderer: every cosmetic category the garage sells is something
// drawn in the materials and textures the garage changes, and the wheels' drawn pose follows
// their steer, spring and roll.
#include "content/cars.h"
#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/media/mesh_shape.h"
#include "engine/media/renderer.h"
#include "game/menu/car_custom_ref.h"
#include "game/menu/sh_wheels.h"
#include "packages/vehicle/wheel_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Holds a fresh runtime for each test, since gtest builds a new fixture object every time; a car
// made in one test cannot carry its steer or materials into the next.
class CarLooks : public ::testing::Test {
protected:
    engine::Runtime runtime;
    void SetUp() override { content::registerContent(runtime); }
    // The index is not checked, and a negative one would turn into a huge size_t in the cast; the
    // tests pass 0 to 2.
    GameObject& makeCar(int index) { return content::carTemplates()[static_cast<std::size_t>(index)].instantiate(); }
};

// The && chain stops at the first failure, so a missing renderer, an empty material list or a
// missing shape gives false before anything is dereferenced. The size test asks for a positive
// extent on all three axes, so a flat shape does not count as drawn.
bool drawable(const GameObject& go) {
    const auto* renderer = go.getComponent<engine::Renderer>();
    const auto* shape = go.getComponent<engine::MeshShape>();
    return renderer && !renderer->sharedMaterials.empty() && renderer->sharedMaterials[0] && shape &&
           shape->size.x > 0.0f && shape->size.y > 0.0f && shape->size.z > 0.0f;
}

TEST_F(CarLooks, EveryPartOfEveryCategoryIsDrawnInAColourOfItsOwn) {
    for (int car = 0; car < 3; ++car) {
        GameObject& root = makeCar(car);
        auto* custom = root.getComponent<CarCustomRef>();
        ASSERT_NE(custom, nullptr);
        // The loop runs over pointers so that the part lists are not copied; the braces deduce one
        // type, so each list added here must have the same vector type.
        for (const auto* parts : {&custom->frontBumpers, &custom->rearBumpers, &custom->hoodStyles, &custom->carLights,
                                  &custom->carGrillObject}) {
            // Without this an empty category would pass, because the loop below would have nothing
            // to check.
            ASSERT_FALSE(parts->empty());
            // The colours are collected for one category at a time: two hoods may not share a
            // colour, but a hood and a bumper may.
            std::vector<glm::vec4> colours;
            for (const auto& part : *parts) {
                ASSERT_TRUE(part);
                EXPECT_TRUE(drawable(*part)) << part->name;
                const glm::vec4 c = part->getComponent<engine::Renderer>()->sharedMaterials[0]->color;
                // Each part is compared with all earlier ones in its category, so the third is
                // checked against two. The comparison is exact and includes the fourth component.
                for (const glm::vec4& other : colours) EXPECT_NE(c, other) << part->name << ": a choice must show";
                colours.push_back(c);
            }
        }
    }
}

TEST_F(CarLooks, TheBodyWindowsTyresRimsAndCalipersAreDrawnInTheMaterialsTheGarageChanges) {
    GameObject& root = makeCar(0);
    auto& custom = *root.getComponent<CarCustomRef>();
    engine::Transform* shell = root.transform().find("BodyShell");
    ASSERT_NE(shell, nullptr);
    const auto& shellMaterials = shell->gameObject().getComponent<engine::Renderer>()->sharedMaterials;
    std::vector<int> slots;
    for (const auto* s : shell->gameObject().getComponents<engine::MeshShape>()) {
        // A slot equal to the list's size is already out of range: with two materials only 0 and 1
        // pass.
        ASSERT_LT(s->materialSlot, static_cast<int>(shellMaterials.size()));
        slots.push_back(s->materialSlot);
    }
    // The material handles are compared, not their colours, because a change made through the
    // custom reference must reach what the shell draws. The slot checks that follow prove that
    // some shape uses each of these two materials.
    EXPECT_EQ(shellMaterials[0], custom.BodyMat[0]);
    EXPECT_EQ(shellMaterials[1], custom.windowMat[0]);
    EXPECT_NE(std::find(slots.begin(), slots.end(), 0), slots.end()) << "the body";
    EXPECT_NE(std::find(slots.begin(), slots.end(), 1), slots.end()) << "the windows";

    const auto wheels = root.getComponentsInChildren<pkg::vehicle::WheelController>(true);
    ASSERT_EQ(wheels.size(), 4u);
    for (auto* wheel : wheels) {
        engine::Transform* visual = wheel->transform().find("WheelVisual");
        ASSERT_NE(visual, nullptr) << wheel->gameObject().name;
        const auto& materials = visual->gameObject().getComponent<engine::Renderer>()->sharedMaterials;
        ASSERT_EQ(materials.size(), 3u);
        EXPECT_EQ(materials[0], custom.WheelMaterial[0]);
        EXPECT_EQ(materials[1], custom.RimMaterial[0]);
        EXPECT_EQ(materials[2], custom.CaliperMat[0]);
    }
    // Every texture the garage can put on them has a colour to be drawn in.
    const auto& lists = custom.SH_Wheels->customizeRefs.front();
    for (const auto* textures : {&lists.BodyVinyls, &lists.WheelVinyls, &lists.RimsVinyls}) {
        for (const auto& t : *textures) {
            // Empty entries are allowed in the texture lists and are skipped.
            if (t) EXPECT_TRUE(t->colour.has_value()) << t->name();
        }
    }
}

// The drawn tyre's axle (the cylinder's y) in the wheel's own space.
glm::vec3 axle(const engine::MeshShape& tyre) { return glm::vec3(tyre.localPose() * glm::vec4(0, 1, 0, 0)); }

TEST_F(CarLooks, AWheelIsDrawnSteeredDownItsSpringAndRolled) {
    GameObject& root = makeCar(0);
    auto* wheel = root.transform().find("WheelFL")->gameObject().getComponent<pkg::vehicle::WheelController>();
    ASSERT_NE(wheel, nullptr);
    const auto shapes = wheel->transform().find("WheelVisual")->gameObject().getComponents<engine::MeshShape>();
    ASSERT_GE(shapes.size(), 4u);
    const engine::MeshShape& tyre = *shapes[0];
    const engine::MeshShape& spoke = *shapes[2];
    // A pose is a callable that may be unset, so both are tested before the first call.
    ASSERT_TRUE(tyre.localPose && spoke.localPose);

    EXPECT_NEAR(std::abs(axle(tyre).x), 1.0f, 1e-4f) << "straight ahead, the axle runs across the car";
    wheel->setSteerAngle(30.0f);
    const glm::vec3 steered = axle(tyre);
    // At 30 degrees the axle's x is about 0.866 and its z 0.5. The absolute values leave open
    // which way the axle points.
    EXPECT_NEAR(std::abs(steered.x), std::cos(glm::radians(30.0f)), 1e-3f);
    EXPECT_NEAR(std::abs(steered.z), std::sin(glm::radians(30.0f)), 1e-3f);
    EXPECT_NEAR(tyre.localPose()[3].y, -wheel->springLength(), 1e-5f) << "at the spring's end";

    // The steer goes back to zero so that only the roll can move the spoke between the two
    // samples.
    wheel->setSteerAngle(0.0f);
    wheel->setAngularVelocity(10.0f);
    // A w of 0 makes this a direction, so the spring's offset does not enter the comparison.
    const glm::vec3 before = glm::vec3(spoke.localPose() * glm::vec4(1, 0, 0, 0));
    runtime.stepFor(0.1f);
    wheel->setAngularVelocity(10.0f);  // as the powertrain would hold it
    const glm::vec3 after = glm::vec3(spoke.localPose() * glm::vec4(1, 0, 0, 0));
    // For unit vectors a dot product of 0.99 is an angle of about 8 degrees, so the spoke must
    // have turned further than that.
    EXPECT_LT(glm::dot(before, after), 0.99f) << "the rim turned as the wheel rolled";
}

}  // namespace
