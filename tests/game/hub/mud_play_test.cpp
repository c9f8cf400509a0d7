// The mud pit in the open world: put in its middle at rest, a rear-driven car stays there,
// four-wheel drive climbs out, the winch pulls it out, and the hub's mud drag is what holds it.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/control/v_car_enter_exit.h"
#include "game/control/winch.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/vehicle/vehicle_controller.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::GameObject;

constexpr glm::vec2 kPitMin{30.0f, 8.0f}, kPitMax{50.0f, 24.0f};  // the scene's mud region
constexpr glm::vec3 kPitMiddle{40.0f, 0.0f, 16.0f};
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRace = 3;  // finger id on the race button

enum class Drive { Rear, FourWheels };

bool inPit(glm::vec3 p) { return p.x >= kPitMin.x && p.x <= kPitMax.x && p.z >= kPitMin.y && p.z <= kPitMax.y; }

class MudPlayTest : public scenetest::GameplaySceneTest {
protected:
    pkg::vehicle::VehicleController* car = nullptr;

    // Seated in the open world's car, its drive chosen with the 4X4 button, and the car set down
    // at rest in the pit's middle, facing east.
    void seatInThePit(Drive drive) {
        loadGameplay(ModeSelection::GameModes::OpenWorldMode);
        standByTheCar();
        tap(hub->EnterButton);
        runtime.stepFor(4.5f);
        ASSERT_TRUE(hub->EnterScript->driving);
        car = hub->vehicle.get();
        auto& centre = car->powertrain.differentials[static_cast<std::size_t>(car->powertrain.rootDifferential())];
        tap(hub->FourWheelsBtn);  // all wheels
        if (drive == Drive::Rear) tap(hub->FourWheelsBtn);
        ASSERT_FLOAT_EQ(centre.torqueSplit, drive == Drive::Rear ? 1.0f : 0.5f);
        engine::Transform& t = hub->_selectedCar->transform();
        t.setPosition(kPitMiddle + glm::vec3(0.0f, 0.2f, 0.0f));
        t.setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        hub->_selectedCarRigidbody->setVelocity(glm::vec3(0.0f));
        runtime.stepFor(2.0f);  // settled on the pit's floor
    }
    glm::vec3 at() const { return hub->_selectedCar->transform().position(); }
    void raceDown() {
        runtime.input().touchBegin(kRace, hub->RaceBtnJeep->getComponent<engine::RectTransform>()->screenCenter());
    }
    // Seconds of full throttle until the car leaves the pit, or `limit` when it never does; the
    // fastest it went on the way.
    struct Climb {
        float seconds = 0.0f;
        float fastest = 0.0f;
    };
    Climb fullThrottleOut(float limit) {
        raceDown();
        Climb c;
        for (; c.seconds < limit && inPit(at()); c.seconds += kFrame) {
            runtime.step(kFrame);
            c.fastest = std::max(c.fastest, car->speed());
        }
        return c;
    }
};

struct MudRow {
    const char* name;
    Drive drive;
    bool mudDrag;         // the hub's mud step as the scene sets it, or its surface cleared
    float outAfter;       // s at the soonest; 0: no sooner bound
    float outWithin;      // s at the latest; 0: never out in kStuckFor
    float fastestBelow;   // m/s on the way
};

constexpr float kStuckFor = 30.0f;  // s of full throttle

class MudPitTest : public MudPlayTest, public ::testing::WithParamInterface<MudRow> {};

TEST_P(MudPitTest, FromThePitsMiddleAtFullThrottle) {
    const MudRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(seatInThePit(row.drive));
    if (!row.mudDrag) hub->GroundDetectPreset = nullptr;
    const Climb climb = fullThrottleOut(row.outWithin > 0.0f ? row.outWithin + 1.0f : kStuckFor);
    if (row.outWithin > 0.0f) {
        EXPECT_FALSE(inPit(at())) << "still in the pit at " << at().x << ", " << at().z;
        EXPECT_LE(climb.seconds, row.outWithin);
        EXPECT_GE(climb.seconds, row.outAfter);
    } else {
        EXPECT_TRUE(inPit(at())) << "out at " << at().x << ", " << at().z;
        EXPECT_LT(car->speed(), 0.1f) << "stalled on the wall, not crawling on";
    }
    EXPECT_LT(climb.fastest, row.fastestBelow);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MudPitTest,
    ::testing::Values(
        // Held to the drag's crawl, rear drive stalls at the foot of the east wall.
        MudRow{"RearDriveStaysIn", Drive::Rear, true, 0.0f, 0.0f, 0.6f},
        // All four wheels climb that wall, slowly.
        MudRow{"FourWheelsCrawlOut", Drive::FourWheels, true, 8.0f, 20.0f, 3.0f},
        // Without the drag the surface alone lets either drive race out.
        MudRow{"FourWheelsWithoutTheDragRaceOut", Drive::FourWheels, false, 0.0f, 5.0f, 8.0f},
        MudRow{"RearDriveWithoutTheDragGetsOut", Drive::Rear, false, 0.0f, 10.0f, 8.0f}),
    [](const ::testing::TestParamInfo<MudRow>& info) { return std::string(info.param.name); });

TEST_F(MudPlayTest, TheWinchHookedBeyondTheEastRimPullsARearDrivenCarOut) {
    ASSERT_NO_FATAL_FAILURE(seatInThePit(Drive::Rear));
    Prefs::setInt("WinchObjectStart", 1);  // past the lesson: the hook takes any post
    GameObject& post = GameObject::create("Post");
    post.transform().setPosition({60.0f, 1.0f, 16.0f});
    post.addComponent<engine::BoxCollider>().size = {0.4f, 2.0f, 0.4f};
    runtime.step(kFrame);
    Winch* winch = Winch::Instance().get();
    ASSERT_NE(winch, nullptr);
    winch->StartWinch();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    runtime.input().touchBegin(1, glm::vec2(camera->worldToScreenPoint({60.0f, 1.0f, 16.0f})));
    runtime.step(kFrame);
    runtime.input().touchEnd(1);
    ASSERT_TRUE(winch->isPlaced) << "the hook is on the post";
    const glm::vec3 hook = winch->winchFlag->transform().position();
    EXPECT_GT(hook.x, kPitMax.x);

    raceDown();
    float distanceWhenLetGo = 0.0f;
    for (float t = 0.0f; t < 20.0f && winch->isPlaced; t += kFrame) {
        runtime.step(kFrame);
        distanceWhenLetGo = glm::distance(winch->transform().position(), hook);
    }
    ASSERT_FALSE(winch->isPlaced) << "still on the rope at " << at().x;
    EXPECT_LT(distanceWhenLetGo, 5.0f);
    EXPECT_FALSE(inPit(at())) << "let go at " << at().x << ", " << at().z;
}

}  // namespace
