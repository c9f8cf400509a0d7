// The hooks of the two vehicle canvases: the camera-name notice, the rock-pull press, the first
// four-wheel press and the race press that follows it.
#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/control/car_ui_refe.h"
#include "game/control/mobile_input_ref.h"
#include "game/control/player_script.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/hub/game_manager.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/indicator/target_marker.h"
#include "packages/vehicle/camera_changer.h"
#include "tests/engine/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Modes = ModeSelection::GameModes;

// An empty reference counts as off, so a check that something is hidden also passes for an object
// the hub was never given; SetUp fills in the ones the tests look at.
bool on(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }

class TouchHooksTest : public enginetest::EngineTest {
protected:
    GameManager* hub = nullptr;
    pkg::vehicle::CameraChanger* rig = nullptr;
    MobileInputRef* input = nullptr;
    CarUiRefe* headsUp = nullptr;

    // The order matters: the car is wired before the canvases are made, and the hub's buttons,
    // glows and texts come after them; wired earlier, they would be overwritten when the canvases
    // wake.
    void SetUp() override {
        resetHandOverValues();
        ModeSelection::Modes = static_cast<Modes>(-1);  // a hub that builds nothing: wired here
        hub = &GameObject::create("GameManager").addComponent<GameManager>();
        GameObject& car = GameObject::create("Jeep(Clone)");
        // The constraints start at a non-zero value so that the last test can tell a car left held
        // (still 10) from one that was freed (0).
        car.addComponent<engine::RigidBody>().constraints = 10;
        hub->_selectedCarRigidbody = car.getComponent<engine::RigidBody>();
        GameObject& cameras = GameObject::create("CameraRig", &car.transform());
        rig = &cameras.addComponent<pkg::vehicle::CameraChanger>();
        // The order here is the camera index: 0 is Follow, 1 FreeLook, 2 Interior and 3 Interior2,
        // which the expected captions in the camera test rely on.
        for (const char* name : {"Follow", "FreeLook", "Interior", "Interior2"}) {
            rig->cameras.emplace_back(GameObject::create(name, &cameras.transform()));
        }
        car.addComponent<Player_Script>()._cameraPlayer = cameras;
        hub->_selectedCar = car;
        // The canvases hand their (here empty) references over when they wake; the hub's
        // objects are filled in afterwards.
        GameObject& canvas = GameObject::create("Car_InputCanvas(Clone)");
        input = &canvas.addComponent<MobileInputRef>();
        input->CameraText = GameObject::create("CameraText", &canvas.transform()).addComponent<engine::Text>();
        input->CameraText->gameObject().setActive(false);
        headsUp = &GameObject::create("Car_UICanvas(Clone)").addComponent<CarUiRefe>();
        auto object = [](const char* name, bool active) {
            GameObject& go = GameObject::create(name);
            go.setActive(active);
            return engine::Ref<GameObject>(go);
        };
        hub->RaceBtnJeep = object("RaceBtnJeep", true);
        // The tests read the lock on presses from the Button component and dereference it without
        // a check, so both button objects need one.
        hub->RaceBtnJeep->addComponent<engine::Button>();
        hub->BreakBtnJeep = object("BreakBtnJeep", true);
        hub->BreakBtnJeep->addComponent<engine::Button>();
        // Entry 0 is the race glow and starts hidden so that its appearance shows; entry 1 is the
        // pull glow and starts visible so that its disappearance shows.
        hub->RaceGasGlow = {object("RaceGlow", false), object("PullGlow", true)};
        hub->RaceGasTexts = {object("RaceText", true), object("GasText", true)};
        hub->RaceTutForWinch = object("RaceTutForWinch", false);
        hub->BreakStoneTut = object("BreakStoneTut", true);
        hub->Indicator = object("Indicator", true);
        hub->Indicator->addComponent<pkg::indicator::OffScreenIndicator>();
        GameObject::create("MainCamera").addComponent<engine::Camera>().gameObject().tag = "MainCamera";

        step();
    }
    void TearDown() override { resetHandOverValues(); }

    // Reads whether the button accepts presses, which is a separate state from being visible.
    bool brakeTakesPresses() const { return hub->BreakBtnJeep->getComponent<engine::Button>()->interactable; }
};

TEST_F(TouchHooksTest, TheCameraButtonNamesTheRigsCameraUpperCasedForAMoment) {
    // The caption isn't simply the object's name in capitals: FreeLook reads as ORBITAL, and
    // Interior and Interior2 share one caption.
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "FOLLOW CAMERA"}, {1, "ORBITAL CAMERA"}, {2, "INTERIOR CAMERA"}, {3, "INTERIOR CAMERA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // ToggelCamera is expected to name the index it finds, not the one after it: with index 0
        // it says FOLLOW.
        rig->setCurrentCameraIndex(c.index);
        input->ToggelCamera();
        EXPECT_TRUE(input->CameraText->gameObject().activeSelf());
        EXPECT_EQ(input->CameraText->text, c.name);
        // An upper bound: the notice must be gone by 0.72 s, and being hidden again gives the next
        // row a clean start.
        stepFor(0.72f);
        EXPECT_FALSE(input->CameraText->gameObject().activeSelf());
    }
    EXPECT_EQ(hub->Indicator->getComponent<pkg::indicator::OffScreenIndicator>()->camera.get(), engine::Camera::main())
        << "the arrows follow the camera that shows the scene";
}

TEST_F(TouchHooksTest, ThePullPressActsOnlyInStoryMissionOne) {
    const struct {
        const char* what;
        Modes mode;
        int mission;
        bool hides;
    } cases[] = {
        {"open world", Modes::OpenWorldMode, 0, false},
        {"story mission 2", Modes::StoryMode, 1, false},
        {"story mission 4", Modes::StoryMode, 3, false},
        {"story mission 1", Modes::StoryMode, 0, true},
    };
    // The mission index counts from 0, so index 0 is mission 1. The open-world row uses that same
    // index to show that the mode is checked as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModeSelection::Modes = c.mode;
        PrefManager::MissionIndex = c.mission;
        // Shown again for each row, so a row that hides them can't affect the next one.
        hub->BreakStoneTut->setActive(true);
        hub->RaceGasGlow[1]->setActive(true);
        input->PullRock();
        EXPECT_EQ(on(hub->BreakStoneTut), !c.hides);
        EXPECT_EQ(on(hub->RaceGasGlow[1]), !c.hides);
    }
}

TEST_F(TouchHooksTest, TheFirstFourWheelPressPointsAtTheRaceButtonOnceAndTheRacePressFreesTheBrake) {
    ModeSelection::Modes = Modes::StoryMode;
    headsUp->ActiveGlowImageRace();
    EXPECT_EQ(Prefs::getInt("FirstTimeClickedFourWheelsButton", 0), 1);
    EXPECT_TRUE(on(hub->RaceGasGlow[0]));
    EXPECT_TRUE(on(hub->RaceTutForWinch));
    EXPECT_FALSE(brakeTakesPresses());

    // Hidden by hand, because a glow still on from the first press would mask whether the second
    // press turns it on.
    hub->RaceGasGlow[0]->setActive(false);
    headsUp->ActiveGlowImageRace();
    EXPECT_FALSE(on(hub->RaceGasGlow[0])) << "a second press never shows the race glow again";

    // The two race handlers run as a pair; the checks below hold for both together and don't tell
    // which one did what.
    input->RacePressedOnly();
    input->RaceButtonPressed();
    EXPECT_TRUE(hub->IsRacePressedNew);
    EXPECT_TRUE(hub->RaceBtnJeep->getComponent<engine::Button>()->interactable);
    EXPECT_TRUE(brakeTakesPresses());
    EXPECT_FALSE(on(hub->RaceTutForWinch));
    EXPECT_FALSE(on(hub->RaceGasTexts[0]));
}

TEST_F(TouchHooksTest, InOpenWorldTheFourWheelPressStartsNoRaceLessonThatOnlyTheStoryCouldEnd) {
    ModeSelection::Modes = Modes::OpenWorldMode;
    headsUp->ActiveGlowImageRace();
    EXPECT_TRUE(brakeTakesPresses());
    EXPECT_FALSE(on(hub->RaceGasGlow[0]));
    EXPECT_EQ(Prefs::getInt("FirstTimeClickedFourWheelsButton", 0), 0) << "the lesson waits for the story";
}

TEST_F(TouchHooksTest, TheRacePressAfterADriveModePressFreesTheCarAndMarksIt) {
    Prefs::setInt("HookParticle", 1);  // the hook is placed: only the drive-mode mark frees the car
    Prefs::setInt("DriveType", 1);
    ModeSelection::Modes = Modes::OpenWorldMode;
    input->RaceButtonPressed();
    // The open-world press has to come first: the story press clears the constraints to 0, after
    // which a press that did nothing could not be told from one that freed the car.
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 10) << "open world: the race press does nothing here";
    ModeSelection::Modes = Modes::StoryMode;
    input->RaceButtonPressed();
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 0);
    EXPECT_EQ(Prefs::getInt("DriveType", 0), 2);
}

}  // namespace
