#include "tests/packages/support/flat_ground.h"
#include "tests/packages/support/sloped_ground.h"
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

// A 1.8 m capsule on a 70 kg body with the on-foot mask, origin at the feet.
ThirdPersonController& makeCharacter(glm::vec3 at, int mask = RigidbodyConstraints::FreezeRotation) {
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

// The stick full over toward `degrees` off +z (on a slope: off straight uphill).
void stickToward(float degrees) { stick(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))); }

// A flat 128 m heightfield at y = 0 and characters standing on it.
class CharacterWorld : public enginetest::EngineTest {
protected:
    void SetUp() override {
        packagetest::flatGround();
    }

    ThirdPersonController& character(glm::vec3 at = {0.0f, 0.02f, 0.0f},
                                     int mask = RigidbodyConstraints::FreezeRotation) {
        return makeCharacter(at, mask);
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

// --- Slopes --------------------------------------------------------------------------------

// Sprinting on level ground, for comparison.
constexpr float kFlatSprint = 6.2f;
constexpr float kNoBank = -1e6f;

// Where a capsule stands touching a uniform slope of `degrees` (rising along +z from 0 at the origin).
glm::vec3 touching(float degrees, float x = 0.0f, float z = 0.0f) {
    const float a = glm::radians(degrees);
    return {x, z * std::tan(a) + 0.3f / std::cos(a) - 0.3f, z};
}

struct SlopeRow {
    const char* name;
    float degrees;
    float heading;     // degrees off straight uphill: 0 up, 90 across, 180 down
    float flatBefore;  // z where a bank rises from flat ground; kNoBank: the slope is everywhere
    enum { Climbs, Keeps, NeverClimbs } height;  // NeverClimbs: jump is pressed at every step too
    float fastest;     // highest share of the flat sprint allowed along the ground
    float slowest;     // lowest
};
void PrintTo(const SlopeRow& row, std::ostream* os) { *os << row.name; }

class CharacterSlopeTest : public enginetest::EngineTest, public ::testing::WithParamInterface<SlopeRow> {};

// Sprinting for 3 s with the stick toward the row's heading: its speed along the ground over the
// last 1.5 s, and the highest it gets above where it started. It used to run up 30 degrees faster than on the flat, and
// up to 48 degrees at full speed.
TEST_P(CharacterSlopeTest, NoFasterThanOnTheFlatAndNeverUpGroundSteeperThanItsLimit) {
    const SlopeRow& row = GetParam();
    packagetest::slopedGround(row.degrees, row.flatBefore);
    const bool bank = row.flatBefore != kNoBank;
    ThirdPersonController& player = makeCharacter(bank ? glm::vec3(0.0f) : touching(row.degrees));
    const glm::vec3 start = player.transform().position();
    stickToward(row.heading);
    player.setSprinting(true);

    float highest = 0.0f;
    glm::vec3 halfway{0.0f};
    int airborne = 0;
    for (int i = 1; i <= 150; ++i) {
        if (row.height == SlopeRow::NeverClimbs) player.jump();
        step(0.02f);
        highest = std::max(highest, player.transform().position().y - start.y);
        if (i == 75) halfway = player.transform().position();
        if (i > 75 && !player.isGrounded()) ++airborne;
    }
    const float speed = glm::length(player.transform().position() - halfway) / 1.5f;

    if (row.height == SlopeRow::Climbs) {
        EXPECT_GT(highest, 1.0f) << "walks up ground no steeper than 45 degrees";
    } else {
        EXPECT_LT(highest, 0.01f) << "never climbs, not even jumping";
    }
    if (row.height == SlopeRow::NeverClimbs) {
        EXPECT_FALSE(player.onWalkableGround());
    }
    EXPECT_LE(speed, row.fastest * kFlatSprint);
    EXPECT_GE(speed, row.slowest * kFlatSprint);
    if (row.degrees <= 45.0f) {
        EXPECT_EQ(airborne, 0) << "keeps its feet on the slope";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CharacterSlopeTest,
    ::testing::Values(
        // Uphill it loses 0.6 of the climb's sine: 0.82 of the flat speed at 17.5 degrees, 0.7
        // at 30, 0.59 at 43.
        SlopeRow{"Up17", 17.5f, 0.0f, kNoBank, SlopeRow::Climbs, 0.83f, 0.8f},
        SlopeRow{"Up30", 30.0f, 0.0f, kNoBank, SlopeRow::Climbs, 0.71f, 0.68f},
        SlopeRow{"Up43", 43.0f, 0.0f, kNoBank, SlopeRow::Climbs, 0.6f, 0.57f},
        // Downhill and across it keeps the flat speed along the ground, no more.
        SlopeRow{"Down30", 30.0f, 180.0f, kNoBank, SlopeRow::Keeps, 1.01f, 0.97f},
        SlopeRow{"Down43", 43.0f, 180.0f, kNoBank, SlopeRow::Keeps, 1.01f, 0.97f},
        SlopeRow{"Across30", 30.0f, 90.0f, kNoBank, SlopeRow::Keeps, 1.01f, 0.97f},
        // Steeper than 45 degrees it slides whatever the stick says, straight up or slanting up.
        SlopeRow{"Up47", 47.0f, 0.0f, kNoBank, SlopeRow::NeverClimbs, 10.0f, 0.0f},
        SlopeRow{"Up60", 60.0f, 0.0f, kNoBank, SlopeRow::NeverClimbs, 10.0f, 0.0f},
        SlopeRow{"SlantingUp55", 55.0f, 45.0f, kNoBank, SlopeRow::NeverClimbs, 10.0f, 0.0f},
        // Running from flat ground into a steep bank 2 m ahead it stops at its foot.
        SlopeRow{"BankOf50", 50.0f, 0.0f, 2.0f, SlopeRow::Keeps, 0.05f, 0.0f},
        SlopeRow{"BankOf70", 70.0f, 0.0f, 2.0f, SlopeRow::Keeps, 0.05f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Standing and sprinting on the ground --------------------------------------------------

struct GroundRow {
    const char* name;
    float degrees;  // the ground's slope
    bool sprint;    // sprinting toward `heading` (degrees off +z), else standing still
    float heading;
};
void PrintTo(const GroundRow& row, std::ostream* os) { *os << row.name; }

class CharacterGroundTest : public enginetest::EngineTest, public ::testing::WithParamInterface<GroundRow> {};

// Created touching the ground it stays exactly there; sprinting across the gameplay terrain's
// 2 m cells it keeps its feet on them. The triangle edges once threw it 10 to 14 cm up.
TEST_P(CharacterGroundTest, StaysOnTheGroundWhereItIsCreatedAndAtASprint) {
    const GroundRow& row = GetParam();
    packagetest::slopedGround(row.degrees, kNoBank, 65, 2.0f);
    ThirdPersonController& player = makeCharacter(touching(row.degrees, 0.3f, 0.7f));
    const glm::vec3 created = player.transform().position();
    if (row.sprint) {
        stickToward(row.heading);
        player.setSprinting(true);
    }
    float rise = 0.0f;
    float drop = 0.0f;
    int airborne = 0;
    for (int i = 0; i < 150; ++i) {
        step(0.02f);
        const float dy = player.transform().position().y - created.y;
        rise = std::max(rise, dy);
        drop = std::max(drop, -dy);
        if (!player.isGrounded()) ++airborne;
    }
    EXPECT_EQ(airborne, 0);
    if (row.sprint) {
        EXPECT_LT(rise, 0.02f) << "hop";
        EXPECT_NEAR(player.horizontalSpeed, kFlatSprint, 0.05f) << "the edges do not brake it either";
    } else {
        EXPECT_LT(rise, 1e-3f) << "no pop out of the ground";
        EXPECT_LT(drop, 1e-3f) << "no drop, no slide";
        EXPECT_LT(glm::length(player.body()->velocity()), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CharacterGroundTest,
                         ::testing::Values(
                             // Standing where it was put, on level ground and on a 30-degree slope.
                             GroundRow{"StandsOnTheFlat", 0.0f, false, 0.0f},
                             GroundRow{"StandsOnA30DegreeSlope", 30.0f, false, 0.0f},
                             // Sprinting across the cells, slanting, and along the diagonals.
                             GroundRow{"SprintAlongTheCells", 0.0f, true, 0.0f},
                             GroundRow{"SprintSlanting", 0.0f, true, 30.0f},
                             GroundRow{"SprintAcrossTheDiagonals", 0.0f, true, 45.0f},
                             GroundRow{"SprintAlongTheDiagonals", 0.0f, true, 135.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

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
