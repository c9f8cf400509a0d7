#include "game/control/player_script.h"

#include "engine/core/game_object.h"
#include "game/core/mode_selection.h"
#include "game/hub/game_manager.h"
#include "tests/engine/support/engine_fixture.h"

using engine::GameObject;

namespace {

class EnterButtonRelayTest : public enginetest::EngineTest {
protected:
    void TearDown() override { ModeSelection::Modes = ModeSelection::GameModes::StoryMode; }

    Player_Script& car() { return GameObject::create("Jeep").addComponent<Player_Script>(); }

    // A hub in open world, where reaching the car always offers the enter button.
    GameManager& hub() {
        ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
        GameManager& hub = GameObject::create("GameManager").addComponent<GameManager>();
        hub.EnterButton = GameObject::create("EnterButton");
        hub.EnterButton->setActive(false);
        hub.CallPanel = GameObject::create("CallPanel");
        return hub;
    }
};

TEST_F(EnterButtonRelayTest, WithoutAHubBothHooksDoNothing) {
    // The same templates stand in the garage lineup, where there is no hub.
    Player_Script& lineupCar = car();
    ASSERT_FALSE(GameManager::_instance);
    lineupCar.ActiveCarInButton();
    lineupCar.DectiveCarInButton();  // reaching for a hub here would assert
}

TEST_F(EnterButtonRelayTest, DuringAPhoneCallReachingTheCarOffersNothing) {
    GameManager& h = hub();
    Player_Script& jeep = car();
    h.CallPanel->setActive(true);
    jeep.ActiveCarInButton();
    EXPECT_FALSE(h.EnterButton->activeSelf());
}

}  // namespace
