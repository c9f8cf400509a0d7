/*
 * Checks that interface objects pass their references to the hub, so that other code can reach
 * them there. Each holder component has its fields filled and then copies them into the
 * GameManager, which must already exist at that moment. The timing differs: the vehicle canvases
 * hand over as they wake, while the on-foot interface does so by the end of its first frame. A
 * holder that wakes with no hub leaves a warning.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/control/car_ui_refe.h"
#include "game/control/mobile_input_ref.h"
#include "game/guidance/shooter_ui_ref.h"
#include "game/hub/game_manager.h"
#include "tests/engine/support/engine_fixture.h"

using engine::GameObject;

namespace {

// The hub is created by a call inside each test and not in a SetUp, so that the last test can run
// without one.
class ReferenceHolderTest : public enginetest::EngineTest {
protected:
    GameManager& hub() { return GameObject::create("GameManager").addComponent<GameManager>(); }
};

TEST_F(ReferenceHolderTest, VehicleCanvasesHandOverWhenTheyWake) {
    GameManager& h = hub();
    GameObject* race = nullptr;
    GameObject* winch = nullptr;
    {
        // As a loaded canvas is built: fields filled before anything wakes.
        engine::BuildScope scope;
        GameObject& input = GameObject::create("Car_InputCanvas");
        auto& inputRef = input.addComponent<MobileInputRef>();
        race = &GameObject::create("RaceBtnJeep", &input.transform());
        inputRef.RaceBtnJeep = race;
        inputRef.RaceGasGlow = {GameObject::create("RaceGlow", &input.transform()), GameObject::create("PullGlow", &input.transform())};

        GameObject& heads = GameObject::create("Car_UICanvas");
        auto& headsRef = heads.addComponent<CarUiRefe>();
        winch = &GameObject::create("WinchButton", &heads.transform());
        headsRef.WinchButton_Intialize = winch;
        EXPECT_FALSE(h.RaceBtnJeep);  // not yet awake
    }
    // No frame has run: closing the scope woke the holders, and that alone filled the hub.
    EXPECT_EQ(h.RaceBtnJeep.get(), race);
    ASSERT_EQ(h.RaceGasGlow.size(), 2u);
    EXPECT_EQ(h.RaceGasGlow[1]->name, "PullGlow");
    EXPECT_EQ(h.WinchButton_Intialize.get(), winch);
}

TEST_F(ReferenceHolderTest, OnFootInterfaceHandsOverBeforeItsFirstFrameUnderTheHubsNames) {
    GameManager& h = hub();
    GameObject& ui = GameObject::create("CharacterUI");
    auto& canvas = ui.addComponent<engine::Canvas>();
    // Added without a BuildScope, so this component is awake before its fields are set below. A
    // copy made on waking would find them empty, which is why the hand-over has to come later.
    auto& ref = ui.addComponent<ShooterUIRef>();
    ref.CharacUICanvas = canvas;
    GameObject& mount = GameObject::create("HorseMount", &ui.transform());
    auto& mountButton = mount.addComponent<engine::Button>();
    ref.HorseMount = mountButton;
    ref.HorseMountTut = GameObject::create("HorseMountTut", &ui.transform());
    ref.HorseMountGlow = GameObject::create("HorseMountGlow", &ui.transform());
    ref.HorseSprintTuT = GameObject::create("HorseSprintTuT", &ui.transform());
    EXPECT_FALSE(h.CharacUICanvas);

    step();
    EXPECT_EQ(h.CharacUICanvas.get(), &canvas);
    EXPECT_EQ(h.HorseMount.get(), &mountButton);
    // The hub's names are shorter here: HorseMountTut arrives as MountTut and HorseMountGlow as
    // MountGlow.
    EXPECT_EQ(h.MountTut.get(), ref.HorseMountTut.get());
    EXPECT_EQ(h.MountGlow.get(), ref.HorseMountGlow.get());
    EXPECT_FALSE(h.HorseDisMount);  // unset stays unset
}

TEST_F(ReferenceHolderTest, AHolderWakingWithoutAHubSaysSoOnce) {
    GameObject& heads = GameObject::create("Car_UICanvas");
    heads.addComponent<CarUiRefe>();
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "without a hub"), 1u);
}

}  // namespace
