#include "tests/packages/support/flat_ground.h"
#include "packages/character/footsteps.h"
#include "packages/character/locomotion.h"
#include "packages/character/melee_input.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/virtual_axis.h"

#include "tests/engine/support/engine_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;
using pkg::character::ThirdPersonController;
using pkg::character::VirtualAxisRegistry;

constexpr float kPi = 3.14159265f;

float planarDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
float yawDegrees(const GameObject& go) { return pkg::character::yawOf(go.transform().rotation()) * 180.0f / kPi; }

// A flat 128 m heightfield at y = 0 and characters standing on it: a 1.8 m capsule on a 70 kg
// body with the on-foot mask, origin at the feet.
class CharacterWorld : public enginetest::EngineTest {
protected:
    void SetUp() override {
        packagetest::flatGround();
    }

    ThirdPersonController& character(glm::vec3 at = {0.0f, 0.02f, 0.0f},
                                     int mask = RigidbodyConstraints::FreezeRotation) {
        GameObject& go = GameObject::create("Player");
        go.transform().setPosition(at);
        auto& capsule = go.addComponent<engine::CapsuleCollider>();
        capsule.center = glm::vec3(0.0f, 0.9f, 0.0f);
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        auto& body = go.addComponent<engine::RigidBody>();
        body.mass = 70.0f;
        body.constraints = mask;
        return go.addComponent<ThirdPersonController>();
    }

    // The on-screen joystick's side: the named axes in the registry.
    void stick(float horizontal, float vertical) {
        VirtualAxisRegistry::current().findOrCreate("Horizontal").update(horizontal);
        VirtualAxisRegistry::current().findOrCreate("Vertical").update(vertical);
    }

    GameObject& camera(float yawDegrees, float pitchDownDegrees = 0.0f) {
        GameObject& go = GameObject::create("Camera");
        go.transform().setPosition(glm::vec3(0.0f, 3.0f, -5.0f));
        go.transform().setEulerAngles(glm::vec3(pitchDownDegrees, yawDegrees, 0.0f));
        return go;
    }
};

// --- Walking relative to the camera --------------------------------------------------------

struct HeadingRow {
    const char* name;
    bool withCamera;
    float cameraYaw;    // degrees about +y; 0 faces +z
    float cameraPitch;  // degrees down
    glm::vec2 stick;
    glm::vec3 expected;  // world direction of travel
};
void PrintTo(const HeadingRow& row, std::ostream* os) { *os << row.name; }

class CharacterHeadingTest : public CharacterWorld, public ::testing::WithParamInterface<HeadingRow> {};

TEST_P(CharacterHeadingTest, RunsAlongTheStickTurnedByTheCameraHeading) {
    const HeadingRow& row = GetParam();
    ThirdPersonController& player = character();
    if (row.withCamera) player.cameraObject = &camera(row.cameraYaw, row.cameraPitch);
    const glm::vec3 start = player.transform().position();
    stick(row.stick.x, row.stick.y);

    stepFor(2.0f);

    const glm::vec3 moved = player.transform().position() - start;
    const glm::vec3 expected = glm::normalize(row.expected);
    const glm::vec2 planar = glm::normalize(glm::vec2(moved.x, moved.z));
    // Full stick runs at 3.8 m/s after a 0.19 s ramp at 20 m/s^2: 7.6 - 0.36 m in 2 s.
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 7.24f, 0.3f);
    EXPECT_GT(glm::dot(planar, glm::vec2(expected.x, expected.z)), std::cos(2.0f * kPi / 180.0f));
    EXPECT_NEAR(player.horizontalSpeed, player.runSpeed, 0.1f);
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.05f) << "stays on the ground";
    EXPECT_TRUE(player.isGrounded());
    // It faces where it goes.
    const glm::vec3 facing = player.transform().forward();
    EXPECT_GT(glm::dot(glm::vec2(facing.x, facing.z), glm::vec2(expected.x, expected.z)), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CharacterHeadingTest,
    ::testing::Values(
        // Without a camera the stick's up is world +z.
        HeadingRow{"NoCameraWorldAxes", false, 0.0f, 0.0f, {0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},
        // A camera facing +x: stick up goes +x, stick right goes -z.
        HeadingRow{"CameraEastForward", true, 90.0f, 0.0f, {0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
        HeadingRow{"CameraEastRight", true, 90.0f, 0.0f, {1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        // A camera looking down at the player: only its heading counts.
        HeadingRow{"PitchedCameraBehind", true, 180.0f, 35.0f, {0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
        // A diagonal stick beyond the unit circle is cut to full stick, not faster.
        HeadingRow{"DiagonalOverfull", false, 0.0f, 0.0f, {-1.0f, 1.0f}, {-1.0f, 0.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Locks and masks -----------------------------------------------------------------------

TEST_F(CharacterWorld, MovementLockStopsItAndKeepsItStillUntilCleared) {
    ThirdPersonController& player = character();
    stick(0.0f, 1.0f);
    stepFor(1.0f);
    ASSERT_GT(player.horizontalSpeed, 3.0f);

    player.lockMovement = true;
    stepFor(0.5f);
    const glm::vec3 held = player.transform().position();
    player.jump();  // refused under the lock
    stepFor(1.0f);

    EXPECT_LT(planarDistance(player.transform().position(), held), 0.01f);
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.05f);
    EXPECT_LT(player.horizontalSpeed, 0.05f);
    EXPECT_EQ(player.inputMagnitude, 0.0f);

    player.lockMovement = false;
    stepFor(0.5f);
    EXPECT_GT(planarDistance(player.transform().position(), held), 1.0f) << "moves again once the lock is cleared";
}

TEST_F(CharacterWorld, AnimationLocksHoldTheValuesTheGameSet) {
    ThirdPersonController& player = character();
    stick(1.0f, 0.0f);  // turning from +z toward +x
    stepFor(0.1f);
    ASSERT_GT(player.rotationMagnitude, 0.5f);

    player.lockAnimMovement = true;
    player.lockAnimRotation = true;
    player.inputMagnitude = player.rotationMagnitude = player.horizontalSpeed = player.verticalSpeed = 0.0f;
    stepFor(0.5f);

    EXPECT_EQ(player.inputMagnitude, 0.0f);
    EXPECT_EQ(player.rotationMagnitude, 0.0f);
    EXPECT_EQ(player.horizontalSpeed, 0.0f);
    EXPECT_GT(planarDistance(player.transform().position(), glm::vec3(0.0f)), 1.0f)
        << "animation locks freeze the reported values, not the motor";
}

struct HeldRow {
    const char* name;
    int mask;
    bool kinematic;
};
void PrintTo(const HeldRow& row, std::ostream* os) { *os << row.name; }

class CharacterHeldTest : public CharacterWorld, public ::testing::WithParamInterface<HeldRow> {};

TEST_P(CharacterHeldTest, NeitherMovesNorTurnsOnABodyItMayNotDrive) {
    const HeldRow& row = GetParam();
    ThirdPersonController& player = character({0.0f, 0.0f, 0.0f}, RigidbodyConstraints::FreezeRotation);
    stepFor(0.3f);  // settled on the ground first
    auto& body = *player.body();
    body.constraints = row.mask;
    body.isKinematic = row.kinematic;
    const glm::vec3 start = player.transform().position();
    stick(1.0f, 0.0f);

    stepFor(2.0f);

    EXPECT_LT(planarDistance(player.transform().position(), start), 1e-3f);
    EXPECT_NEAR(yawDegrees(player.gameObject()), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Rows, CharacterHeldTest,
                         ::testing::Values(
                             // Seated: everything frozen.
                             HeldRow{"Seated126", RigidbodyConstraints::FreezeAll, false},
                             // Talking on the phone: x and z held.
                             HeldRow{"PositionXZ10", 10, false},
                             // Frozen for a call: kinematic with the on-foot mask.
                             HeldRow{"Kinematic112", RigidbodyConstraints::FreezeRotation, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Gaits ---------------------------------------------------------------------------------

TEST_F(CharacterWorld, GaitsRunAtTheirSpeedsCrouchBelowWalkBelowRunBelowSprint) {
    struct Row {
        const char* name;
        bool walking, crouching, sprinting;
        float speed;      // m/s expected
        float magnitude;  // inputMagnitude expected
    };
    const std::vector<Row> rows = {
        {"crouch", false, true, false, 1.0f, 0.5f},
        {"walk", true, false, false, 1.6f, 0.5f},
        {"run", false, false, false, 3.8f, 1.0f},
        {"sprint", false, false, true, 6.2f, 1.5f},
    };
    std::vector<ThirdPersonController*> players;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Side by side, 4 m apart, all running toward +z.
        ThirdPersonController& p = character({-6.0f + 4.0f * static_cast<float>(i), 0.02f, 0.0f});
        p.isWalking = rows[i].walking;
        p.isCrouching = rows[i].crouching;
        p.setSprinting(rows[i].sprinting);
        players.push_back(&p);
    }
    stick(0.0f, 1.0f);
    stepFor(1.5f);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_NEAR(players[i]->horizontalSpeed, rows[i].speed, 0.1f);
        EXPECT_FLOAT_EQ(players[i]->inputMagnitude, rows[i].magnitude);
        if (i > 0) {
            EXPECT_GT(players[i]->transform().position().z, players[i - 1]->transform().position().z + 0.5f);
        }
    }

    stick(0.0f, 0.0f);
    stepFor(0.1f);
    EXPECT_FALSE(players[3]->isSprinting()) << "releasing the stick ends the sprint";
}

// --- Jump ----------------------------------------------------------------------------------

TEST_F(CharacterWorld, JumpLeavesTheGroundToItsHeightAndLands) {
    ThirdPersonController& player = character();
    stepFor(0.5f);
    ASSERT_TRUE(player.isGrounded());
    const float ground = player.transform().position().y;

    player.jump();
    float apex = ground;
    bool leftGround = false;
    bool pressedAgain = false;
    for (int i = 0; i < 100; ++i) {  // 2 s
        step(0.02f);
        apex = std::max(apex, player.transform().position().y);
        leftGround = leftGround || !player.isGrounded();
        if (!pressedAgain && player.verticalSpeed < 0.0f) {
            player.jump();  // in the air: dropped, no second jump
            pressedAgain = true;
        }
    }

    EXPECT_TRUE(leftGround);
    EXPECT_NEAR(apex - ground, player.jumpHeight, 0.1f);
    EXPECT_TRUE(player.isGrounded());
    EXPECT_NEAR(player.transform().position().y, ground, 0.03f);
}

// --- Virtual axes --------------------------------------------------------------------------

TEST_F(CharacterWorld, AxisRegistryFindsAnAxisByNameOrRegistersAMissingOne) {
    VirtualAxisRegistry& axes = VirtualAxisRegistry::current();
    EXPECT_EQ(axes.find("Horizontal"), nullptr);

    pkg::character::VirtualAxis& made = axes.findOrCreate("Horizontal");
    EXPECT_EQ(&axes.findOrCreate("Horizontal"), &made) << "the same axis, not a second one";
    EXPECT_EQ(axes.find("Horizontal"), &made);
    EXPECT_EQ(axes.count(), 1u);

    made.update(0.4f);
    EXPECT_FLOAT_EQ(axes.read("Horizontal"), 0.4f);
    made.update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(made.value(), 0.0f);

    {
        engine::Runtime other;  // another runtime starts with its own, empty registry
        EXPECT_EQ(VirtualAxisRegistry::current().find("Horizontal"), nullptr);
    }
    EXPECT_EQ(VirtualAxisRegistry::current().find("Horizontal"), &made);
}

// --- Footsteps, melee input ----------------------------------------------------------------

TEST_F(CharacterWorld, FootstepsSoundWhileWalkingAtTheirVolume) {
    ThirdPersonController& player = character();
    auto& source = player.gameObject().addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& steps = player.gameObject().addComponent<pkg::character::Footsteps>();
    steps.clips = {engine::AudioClip::create("step_a", 0.2f), engine::AudioClip::create("step_b", 0.2f)};
    steps.strideLength = 0.8f;

    struct Row {
        float given, expected;
    };
    // Clamped to 0..1; NaN leaves the volume as it was.
    for (const Row& r : {Row{0.5f, 0.5f}, Row{2.0f, 1.0f}, Row{-1.0f, 0.0f},
                         Row{std::numeric_limits<float>::quiet_NaN(), 0.0f}, Row{0.7f, 0.7f}}) {
        steps.setVolume(r.given);
        EXPECT_FLOAT_EQ(steps.volume(), r.expected) << r.given;
        EXPECT_FLOAT_EQ(source.volume(), r.expected) << r.given;
    }

    stepFor(1.0f);
    EXPECT_EQ(steps.stepsPlayed(), 0) << "standing still";

    stick(0.0f, 1.0f);
    stepFor(2.0f);
    // About 7.2 m of running at 0.8 m a stride.
    EXPECT_GE(steps.stepsPlayed(), 8);
    EXPECT_LE(steps.stepsPlayed(), 10);

    const int before = steps.stepsPlayed();
    player.setEnabled(false);  // seated or talking: the body may move, the feet do not step
    player.transform().setPosition(player.transform().position() + glm::vec3(0.0f, 0.0f, 0.5f));
    stepFor(0.5f);
    EXPECT_EQ(steps.stepsPlayed(), before);
}

TEST_F(CharacterWorld, MeleeInputShowsAnAttackForItsLengthAndIgnoresPressesWhenOff) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"IsAttacking", engine::AnimatorParameterType::Bool, 0.0f}};
    ThirdPersonController& player = character();
    auto& animator = player.gameObject().addComponent<engine::Animator>(controller);
    auto& melee = player.gameObject().addComponent<pkg::character::MeleeInput>();
    melee.attackDuration = 0.5f;
    int attacks = 0;
    melee.attacked.add([&] { ++attacks; });
    step();

    melee.attack();
    EXPECT_TRUE(animator.getBool("IsAttacking"));
    stepFor(0.3f);
    melee.attack();  // mid-attack: ignored
    stepFor(0.3f);
    EXPECT_FALSE(animator.getBool("IsAttacking"));
    EXPECT_EQ(attacks, 1);

    melee.setEnabled(false);
    melee.attack();
    EXPECT_FALSE(animator.getBool("IsAttacking"));
    EXPECT_EQ(attacks, 1);
}

}  // namespace
