// The hub's holds of the player's car in the game's own gameplay scene: a mask that freezes the
// car stops it dead (body, wheels, the pedals its hidden canvas left), the free mask leaves it as
// it goes; and a getting-in that a mission's failure overtakes keeps the car held and its controls
// off behind the fail panel.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/physics/rigid_body.h"
#include "game/control/v_car_enter_exit.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

using scenetest::shown;

using CarHoldsTest = scenetest::GameplaySceneTest;

// The car as a mission end finds it: rolling, yawing, wheels turning, pedals held.
void setGoing(GameManager& hub) {
    hub._selectedCarRigidbody->constraints = 0;
    hub._selectedCarRigidbody->setVelocity({3.0f, 0.5f, 4.0f});
    hub._selectedCarRigidbody->setAngularVelocity({0.1f, 1.2f, 0.2f});
    for (auto* wheel : hub.vehicle->wheels()) wheel->setAngularVelocity(12.0f);
    hub.vehicle->input.throttle = 1.0f;
    hub.vehicle->input.brake = 0.3f;
    hub.vehicle->input.steering = -1.0f;
}

TEST_F(CarHoldsTest, AFreezingMaskStopsTheCarAndTheFreeOneLeavesItGoing) {
    loadGameplay(ModeSelection::GameModes::OpenWorldMode);
    ASSERT_TRUE(hub->vehicle);
    ASSERT_FALSE(hub->vehicle->wheels().empty());
    const struct {
        const char* name;
        int mask;
        bool stops;
    } rows[] = {
        {"held in place (result, fail, exit, the four-wheel stop)", 10, true},
        {"held upright (the fly-over)", 90, true},
        {"held upright and straight (mud, rock pull, drop-off)", 122, true},
        {"everything frozen", 126, true},
        {"free: the race press that lets it go drives on", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setGoing(*hub);
        hub->setCarConstraints(row.mask);
        engine::RigidBody& body = *hub->_selectedCarRigidbody;
        EXPECT_EQ(body.constraints, row.mask);
        EXPECT_EQ(glm::length(body.velocity()) == 0.0f, row.stops);
        EXPECT_EQ(glm::length(body.angularVelocity()) == 0.0f, row.stops);
        for (auto* wheel : hub->vehicle->wheels()) EXPECT_EQ(wheel->angularVelocity() == 0.0f, row.stops) << wheel->gameObject().name;
        EXPECT_EQ(hub->vehicle->input.throttle == 0.0f, row.stops);
        EXPECT_EQ(hub->vehicle->input.brake == 0.0f, row.stops);
        EXPECT_EQ(hub->vehicle->input.steering == 0.0f, row.stops);
    }
}

TEST_F(CarHoldsTest, AHeldCarStaysPutWithThePedalsItsCanvasLeftDown) {
    loadGameplay(ModeSelection::GameModes::OpenWorldMode);
    ASSERT_FALSE(shown(hub->jeepInput)) << "no canvas writes the pedals";
    const glm::vec3 at = hub->_selectedCar->transform().position();
    setGoing(*hub);
    hub->setCarConstraints(10);  // held as behind a result panel
    runtime.stepFor(2.0f);
    EXPECT_LT(glm::distance(hub->_selectedCar->transform().position(), at), 0.02f);
    hub->setCarConstraints(0);  // let go, as continuing does
    runtime.stepFor(2.0f);
    EXPECT_LT(glm::distance(hub->_selectedCar->transform().position(), at), 0.05f) << "it does not roll on";
    EXPECT_LT(hub->vehicle->speed(), 0.05f);
}

TEST_F(CarHoldsTest, AFailWhileGettingInKeepsTheCarHeldAndItsControlsOff) {
    loadGameplay(ModeSelection::GameModes::OpenWorldMode);
    standByTheCar();
    ASSERT_TRUE(shown(hub->EnterButton));
    tap(hub->EnterButton);
    runtime.stepFor(1.0f);
    // The clock runs out a second into getting in.
    hub->MissionFail_Panel->setActive(true);
    hub->holdCarForResult();
    runtime.stepFor(4.0f);
    ASSERT_TRUE(hub->EnterScript->driving) << "the press made before the end is played out";
    EXPECT_FALSE(shown(hub->jeepInput)) << "no car controls over the fail panel";
    EXPECT_FALSE(shown(hub->uiJeep));
    EXPECT_FALSE(shown(hub->ExitButton));
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 10) << "the delayed step does not free the car behind the panel";

    hub->ContinueOpenWorldExploring();
    runtime.stepFor(0.5f);
    EXPECT_TRUE(shown(hub->jeepInput)) << "seated: the car's controls come back with play";
    EXPECT_TRUE(shown(hub->uiJeep));
    EXPECT_FALSE(shown(hub->EnterButton));
}

}  // namespace
