// The drive-mode, differential-lock and friction buttons on a four-wheeled car.
#include "game/control/drive_mode_panel.h"

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "packages/vehicle/surface.h"
#include "tests/packages/vehicle_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using pkg::vehicle::DifferentialType;
using pkg::vehicle::FrictionPreset;
using pkg::vehicle::SurfacePreset;

// Positions in powertrain.differentials. The panel's results are read by index, so these must
// match the order in which the test car lists its differentials.
constexpr int kFront = 0, kRear = 1, kCentre = 2;

// Each test gets a car with a hand-built panel and works it mostly through the buttons' onClick,
// as a player would, then reads the result from the powertrain, the pictures and the notice text.
class DriveModePanelTest : public vehicletest::VehicleTest {
protected:
    DriveModePanel* panel = nullptr;
    pkg::vehicle::VehicleController* vehicle = nullptr;
    engine::Button* driveButton = nullptr;
    engine::Button* lockButton = nullptr;
    engine::Button* slipButton = nullptr;
    std::shared_ptr<const FrictionPreset> slip = std::make_shared<FrictionPreset>(FrictionPreset{"Slip", 0.6f, 0.45f, 0.7f});

    void SetUp() override {
        vehicle = &car();
        panel = &makePanel();
        step();  // the panel binds its buttons when it starts
    }

    // Builds the canvas with every field filled before the scope ends and the panel wakes. The
    // caller must still run a step before invoking a button, since binding happens at start.
    DriveModePanel& makePanel() {
        engine::BuildScope scope;
        GameObject& root = GameObject::create("Car_UICanvas");
        auto& p = root.addComponent<DriveModePanel>();
        auto button = [&](const char* name) -> engine::Button& {
            return GameObject::create(name, &root.transform()).addComponent<engine::Button>();
        };
        driveButton = &button("FourWheelsBtn");
        lockButton = &button("Differentails");
        slipButton = &button("slipButton");
        p.fourWheelDrive = *driveButton;
        // This field holds the lock button; it only shares its name with the DifferentialType enum
        // imported above.
        p.DifferentialType = *lockButton;
        p.slipButton = *slipButton;
        p.Preset = slip;
        // The order gives the picture numbers used in the tables: 0 front, 1 rear, 2 all. The lock
        // pictures below follow the same pattern, with the centre as 2.
        for (const char* name : {"Front", "Rear", "All"}) p.DriveImages.emplace_back(GameObject::create(name, &root.transform()));
        for (const char* name : {"FrontLock", "RearLock", "CentreLock"}) {
            p.DIfferentialTypeImages.emplace_back(GameObject::create(name, &root.transform()));
        }
        p.driveText = GameObject::create("driveText", &root.transform()).addComponent<engine::Text>();
        // Hidden from the outset, so a visible notice can only come from a press.
        p.driveText->gameObject().setActive(false);
        return p;
    }

    // at() throws for a differential the car lacks, so a wrong index fails the test instead of
    // reading past the end.
    const pkg::vehicle::Differential& differential(int index) const { return vehicle->powertrain.differentials.at(index); }
    // Index of the one picture shown, -1 for none, -2 for more than one.
    static int shownPicture(const std::vector<engine::Ref<GameObject>>& pictures) {
        int shown = -1;
        for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
            // The first visible picture stores its index and a further one turns it into -2, which
            // then sticks. With pictures 0 and 2 visible, shown goes from -1 to 0 to -2.
            if (pictures[i]->activeSelf()) shown = shown == -1 ? i : -2;
        }
        return shown;
    }
    bool noticeShown() const { return panel->driveText->gameObject().activeSelf(); }
};

struct DrivePress {
    const char* what;
    // Share of the torque sent to the rear axle: 0 is all front, 1 all rear, 0.5 an even split.
    float centreSplit;
    int picture;  // in DriveImages: 0 front, 1 rear, 2 all
    const char* notice;
};

TEST_F(DriveModePanelTest, DriveModePressesCycleAllRearFrontAndAllAgain) {
    const DrivePress presses[] = {
        {"first press: all-wheel drive", 0.5f, 2, "ALL WHEELS DRIVE SELECTED"},
        {"second: all torque to the rear axle", 1.0f, 1, "REAR WHEELS DRIVE SELECTED"},
        {"third: all torque to the front axle", 0.0f, 0, "FRONT WHEELS DRIVE SELECTED"},
        {"fourth: all-wheel drive again", 0.5f, 2, "ALL WHEELS DRIVE SELECTED"},
    };
    // The rows depend on each other: the panel remembers its mode between presses, so reordering
    // or dropping a row breaks those after it.
    for (const DrivePress& press : presses) {
        SCOPED_TRACE(press.what);
        // Put back to 2 before every press, so the 1 expected below must have been written by this
        // press and not by an earlier one.
        Prefs::setInt("DriveType", 2);  // as the race press leaves it
        driveButton->onClick.invoke();
        EXPECT_FLOAT_EQ(differential(kCentre).torqueSplit, press.centreSplit);
        EXPECT_EQ(differential(kCentre).type, DifferentialType::Open);
        EXPECT_EQ(shownPicture(panel->DriveImages), press.picture);
        EXPECT_TRUE(noticeShown());
        EXPECT_EQ(panel->driveText->text, press.notice);
        EXPECT_EQ(Prefs::getInt("DriveType", 0), 1);
        EXPECT_EQ(Prefs::getInt("TutorialFourWheels", 0), 1);
    }
    // No frame runs between the four presses, so the wait counts from the last one as well; 0.72 s
    // is just past the 0.7 s limit.
    stepFor(0.72f);
    EXPECT_FALSE(noticeShown()) << "the notice hides itself 0.7 s after the press";
}

struct LockPress {
    const char* what;
    // Expected type of all three differentials after the press, which also shows that locking one
    // releases the one locked before it.
    DifferentialType front, rear, centre;
    int picture;  // in DIfferentialTypeImages; -1 none
    const char* notice;
};

TEST_F(DriveModePanelTest, DifferentialPressesLockFrontRearCentreNoneAndFrontAgain) {
    using T = DifferentialType;
    const LockPress presses[] = {
        {"first press locks the front", T::Locked, T::LimitedSlip, T::Open, 0, "FRONT WHEELS DIFFERENTIAL LOCKED"},
        {"second locks the rear", T::LimitedSlip, T::Locked, T::Open, 1, "REAR WHEELS DIFFERENTIAL LOCKED"},
        {"third locks the centre", T::LimitedSlip, T::LimitedSlip, T::Locked, 2, "ALL WHEELS DIFFERENTIAL LOCKED"},
        {"fourth locks none and shows no picture", T::LimitedSlip, T::LimitedSlip, T::Open, -1, "NO WHEELS DIFFERENTIAL LOCKED"},
        {"fifth locks the front again", T::Locked, T::LimitedSlip, T::Open, 0, "FRONT WHEELS DIFFERENTIAL LOCKED"},
    };
    // As with the drive modes, each row starts from the state the previous press left behind.
    for (const LockPress& press : presses) {
        SCOPED_TRACE(press.what);
        lockButton->onClick.invoke();
        EXPECT_EQ(differential(kFront).type, press.front);
        EXPECT_EQ(differential(kRear).type, press.rear);
        EXPECT_EQ(differential(kCentre).type, press.centre);
        EXPECT_EQ(shownPicture(panel->DIfferentialTypeImages), press.picture);
        EXPECT_EQ(panel->driveText->text, press.notice);
    }
}

TEST_F(DriveModePanelTest, ALockedCentreStaysLockedForRearAndFrontDriveAndOpensForAllWheels) {
    // The methods are called directly because the button cannot reach this case: its first press
    // selects all-wheel drive, which opens the centre again.
    panel->CenterDifferntialLocked();
    panel->RearWheelsDrive();
    EXPECT_EQ(differential(kCentre).type, DifferentialType::Locked);
    EXPECT_FLOAT_EQ(differential(kCentre).torqueSplit, 1.0f);
    panel->FrontWheelsDrive();
    EXPECT_EQ(differential(kCentre).type, DifferentialType::Locked);
    panel->AllWheelsDrive();
    EXPECT_EQ(differential(kCentre).type, DifferentialType::Open);
}

TEST_F(DriveModePanelTest, ACarWithTwoDifferentialsChangesOnlyThoseAndStillShowsTheNotice) {
    // Removes index 2, the centre, so the panel has no differential on which to set a torque
    // split.
    vehicle->powertrain.differentials.resize(2);  // front and rear only
    driveButton->onClick.invoke();
    EXPECT_EQ(panel->driveText->text, "ALL WHEELS DRIVE SELECTED");
    lockButton->onClick.invoke();
    EXPECT_EQ(differential(kFront).type, DifferentialType::Locked);
    EXPECT_EQ(differential(kRear).type, DifferentialType::LimitedSlip);
    // The size is checked again to catch a centre differential being added by a press.
    EXPECT_EQ(vehicle->powertrain.differentials.size(), 2u);
}

TEST_F(DriveModePanelTest, WithoutAnActiveCarThePressesOnlyShowTheirNotice) {
    GameObject::destroy(&vehicle->gameObject());
    // Lets the removal of the car take effect before the first press.
    step();
    driveButton->onClick.invoke();
    lockButton->onClick.invoke();
    // One text serves both kinds of press, so the lock notice has replaced the drive notice.
    EXPECT_EQ(panel->driveText->text, "FRONT WHEELS DIFFERENTIAL LOCKED");
    slipButton->onClick.invoke();
    // A press that could not apply the preset must not flip the toggle, or the next press with a
    // car present would switch off something that was never on.
    EXPECT_FALSE(panel->_togglePreset);
    // The count covers all three presses, so a warning from each of them would fail here.
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "no active car"), 1u);
}

// A car standing across two surfaces, held in place (kinematic) so nothing but the wheels' rays
// and the ground detection runs: left wheels on tarmac, right wheels on mud, the rear-right
// wheel in the air until it is let down.
class FrictionToggleTest : public DriveModePanelTest {
protected:
    std::shared_ptr<const SurfacePreset> tarmac = std::make_shared<SurfacePreset>(SurfacePreset{"Tarmac", FrictionPreset::tarmac(), 1.0f});
    // The last number is the rolling resistance multiplier; the 4 is looked for on a mud wheel
    // after the preset has been switched on.
    std::shared_ptr<const SurfacePreset> mud = std::make_shared<SurfacePreset>(SurfacePreset{"Mud", FrictionPreset::mud(), 4.0f});
    // Indexes into vehicle->wheels(), and also the order in which presets() lists the names.
    enum Wheel { FrontLeft, FrontRight, RearLeft, RearRight };

    // Replaces the base setup without calling it, because this car takes its ground settings from
    // the spec. The ground and settings come first, then the car, then the panel.
    void SetUp() override {
        auto settings = std::make_shared<pkg::vehicle::GroundDetectionSettings>();
        // The marker refers to these entries by position: 0 is tarmac, its default, and 1 is mud,
        // used by the region below.
        settings->surfaceMaps = {{"Tarmac", {}, tarmac}, {"Mud", {}, mud}};
        GameObject& ground = flatGround();
        auto& marker = ground.addComponent<pkg::vehicle::GroundSurface>();
        marker.surfaceMapIndex = 0;
        marker.regions.push_back({{0.0f, -500.0f}, {500.0f, 500.0f}, 1});  // mud east of x = 0
        vehicletest::CarSpec spec;
        // Centred on x = 0, the edge of the mud, so the left and right wheels stand on different
        // surfaces.
        spec.position = {0.0f, 0.6f, 0.0f};
        spec.ground = settings;
        vehicle = &car(spec);
        vehicle->body()->isKinematic = true;
        panel = &makePanel();
        wheel(RearRight).layerMask = 0;  // reaches nothing: in the air
        step();
        detect();
    }

    pkg::vehicle::WheelController& wheel(int index) { return *vehicle->wheels().at(index); }
    // One physics step of the wheels' rays and the ground detection.
    void detect() {
        // The rays go first because the detection works from what each wheel has just hit.
        for (auto* w : vehicle->wheels()) w->castSuspension(*vehicle->body());
        vehicle->groundDetection.step();
    }
    std::string presets() {
        std::string out;
        // Joins the names with single spaces and writes "none" for a wheel without a preset, so
        // one string comparison covers all the wheels, as in "Tarmac Mud Tarmac none".
        for (auto* w : vehicle->wheels()) out += (out.empty() ? "" : " ") + (w->frictionPreset ? w->frictionPreset->name : "none");
        return out;
    }
};

TEST_F(FrictionToggleTest, OnPutsThePresetOnEveryWheelAndOffGivesEachWheelItsOwnSurfacesBack) {
    ASSERT_EQ(presets(), "Tarmac Mud Tarmac none") << "as the ground detection left them";
    ASSERT_FALSE(wheel(RearRight).isGrounded());

    slipButton->onClick.invoke();
    EXPECT_TRUE(panel->_togglePreset);
    EXPECT_EQ(presets(), "Slip Slip Slip Slip");
    EXPECT_FALSE(vehicle->groundDetection.enabled());
    // The toggle swaps the friction preset only; the multiplier that came from the mud stays on
    // the wheel.
    EXPECT_FLOAT_EQ(wheel(FrontRight).rollingResistanceMultiplier, 4.0f) << "rolling on mud still drags";
    detect();
    EXPECT_EQ(presets(), "Slip Slip Slip Slip") << "held while the ground detection is off";
    // Switching on logs nothing, so the single line counted further down belongs to switching off.
    EXPECT_FALSE(log().contains("Toggle"));

    slipButton->onClick.invoke();
    EXPECT_FALSE(panel->_togglePreset);
    EXPECT_TRUE(vehicle->groundDetection.enabled());
    EXPECT_EQ(log().count(engine::LogLevel::Info, "Toggle"), 1u);
    // No detection step has run since the press, so the names are restored by the press itself.
    // The airborne wheel keeps Slip until a ray finds ground.
    EXPECT_EQ(presets(), "Tarmac Mud Tarmac Slip") << "each wheel its own surface's; the one in the air has none to report";

    wheel(RearRight).layerMask = engine::physics_layers::All;  // lands on the mud
    detect();
    EXPECT_EQ(presets(), "Tarmac Mud Tarmac Mud");
}

}  // namespace
