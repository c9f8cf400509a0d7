/*
 * Checks how the hub applies a control mode to the vehicle canvas: the steering type, the left and
 * right buttons, the wheel and the place of the brake button. A mode arrives by two routes, from
 * the stored "Controls" value when the canvas lands during the build, or later through
 * ControlsToActive. So a test that wants the stored route must set the value before it calls
 * built(). The table starts each mode from a mixed state, so that a part the call failed to touch
 * shows up.
 */
#include "tests/game/hub/hub_fixture.h"

namespace hubtest {
namespace {

// Table rows print as their names in failure messages.
template <class Row>
    requires requires(const Row& r) { r.name; }
// GoogleTest finds this through the row's namespace. The constraint limits it to types with a name
// member, so other values keep their usual printing.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

using pkg::vehicle::SteeringType;

class HubControlsTest : public HubTest {
protected:
    // An open-world build: the first mission's tutorial hiding never touches the controls.
    GameManager& built() {
        ModeSelection::Modes = Modes::OpenWorldMode;
        GameManager& hub = makeHub();
        settle();
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_TRUE(hub.vehicleCanvas);
        return hub;
    }
    static engine::RectTransform& brake(const GameManager& hub) {
        return *hub.BreakBtnJeep->getComponent<engine::RectTransform>();
    }
    // The brake button sits exactly on the pose rectangle: world position, anchors, pivot.
    static void expectBrakeOn(const GameManager& hub, const engine::RectTransform& pose) {
        const engine::RectTransform& b = brake(hub);
        // The world position is a computed value and gets a small tolerance; anchors and pivot are
        // compared exactly.
        EXPECT_NEAR(glm::distance(b.transform().position(), pose.transform().position()), 0.0f, 1e-3f)
            << "brake at " << b.transform().position().x << "," << b.transform().position().y << ", pose at "
            << pose.transform().position().x << "," << pose.transform().position().y;
        EXPECT_EQ(b.anchorMin(), pose.anchorMin());
        EXPECT_EQ(b.anchorMax(), pose.anchorMax());
        EXPECT_EQ(b.pivot(), pose.pivot());
    }
};

TEST_F(HubControlsTest, TheStoredModeIsAppliedWhenTheInputCanvasLands) {
    Prefs::setInt("Controls", 2);
    GameManager& hub = built();
    EXPECT_EQ(hub.vehicleCanvas->steeringType, SteeringType::Tilt);
    EXPECT_FALSE(hub.LeftBtnJeep->activeSelf());
    EXPECT_FALSE(hub.RightBtnJeep->activeSelf());
    EXPECT_FALSE(hub.steeringJeep->activeSelf());
    expectBrakeOn(hub, *hub.GasButtonTiltPos);
}

// Tilt moves the brake away, so going back to buttons has to place it again, not merely show the
// steering buttons.
TEST_F(HubControlsTest, FromTiltBackToButtonsTheBrakeReturnsToItsDefaultPose) {
    GameManager& hub = built();
    hub.ControlsToActive(2);
    expectBrakeOn(hub, *hub.GasButtonTiltPos);
    hub.ControlsToActive(0);
    expectBrakeOn(hub, *hub.GasButtonDefaultPos);
    EXPECT_TRUE(hub.LeftBtnJeep->activeSelf());
}

// Unchanged stands for the place the test itself gives the brake, which matches neither pose.
enum class Pose { Default, Tilt, Unchanged };

struct ControlsRow {
    const char* name;
    int index;
    int tutorialCar;  // "TutorialCar": 0 until the driving tutorial has shown its steering hint
    SteeringType type;
    bool steerButtons;
    bool wheel;
    Pose pose;
};

class HubControlsTableTest : public HubControlsTest, public ::testing::WithParamInterface<ControlsRow> {};

TEST_P(HubControlsTableTest, AppliesTheMode) {
    const ControlsRow& row = GetParam();
    GameManager& hub = built();
    // A state no mode produces: wheel steering with the wheel shown, brake somewhere else.
    hub.vehicleCanvas->steeringType = SteeringType::SteeringWheel;
    // The buttons start hidden and the wheel shown, so "Buttons" must flip all three and
    // "WheelBeforeTheTutorial" must actively hide the wheel.
    hub.LeftBtnJeep->setActive(false);
    hub.RightBtnJeep->setActive(false);
    hub.steeringJeep->setActive(true);
    engine::RectTransform& b = brake(hub);
    b.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    b.setPivot({0.5f, 0.5f});
    b.setAnchoredPosition({0.0f, -200.0f});
    const glm::vec3 startPosition = b.transform().position();
    // Read when mode 1 is applied: with 0 the wheel stays hidden, with 1 it is shown.
    Prefs::setInt("TutorialCar", row.tutorialCar);

    hub.ControlsToActive(row.index);

    EXPECT_EQ(hub.vehicleCanvas->steeringType, row.type);
    EXPECT_EQ(hub.LeftBtnJeep->activeSelf(), row.steerButtons);
    EXPECT_EQ(hub.RightBtnJeep->activeSelf(), row.steerButtons);
    EXPECT_EQ(hub.steeringJeep->activeSelf(), row.wheel);
    switch (row.pose) {
        case Pose::Default: expectBrakeOn(hub, *hub.GasButtonDefaultPos); break;
        case Pose::Tilt: expectBrakeOn(hub, *hub.GasButtonTiltPos); break;
        case Pose::Unchanged:
            // Compared exactly, because an unknown index must not write to the brake at all.
            EXPECT_EQ(b.transform().position(), startPosition);
            EXPECT_EQ(b.anchorMin(), glm::vec2(0.5f, 1.0f));
            EXPECT_EQ(b.pivot(), glm::vec2(0.5f, 0.5f));
            break;
    }
}

// Names for the two bool columns, so the rows below can be read without counting arguments.
constexpr bool Shown = true, Hidden = false;
INSTANTIATE_TEST_SUITE_P(
    Rows, HubControlsTableTest,
    ::testing::Values(
        ControlsRow{"Buttons", 0, 1, SteeringType::Buttons, Shown, Hidden, Pose::Default},
        // Before the steering hint the wheel stays hidden; the hint shows it later.
        ControlsRow{"WheelBeforeTheTutorial", 1, 0, SteeringType::SteeringWheel, Hidden, Hidden, Pose::Default},
        ControlsRow{"WheelAfterTheTutorial", 1, 1, SteeringType::SteeringWheel, Hidden, Shown, Pose::Default},
        ControlsRow{"Tilt", 2, 1, SteeringType::Tilt, Hidden, Hidden, Pose::Tilt},
        // Any other value changes nothing.
        ControlsRow{"Three", 3, 1, SteeringType::SteeringWheel, Hidden, Shown, Pose::Unchanged},
        ControlsRow{"Negative", -1, 1, SteeringType::SteeringWheel, Hidden, Shown, Pose::Unchanged}),
    [](const ::testing::TestParamInfo<ControlsRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hubtest
