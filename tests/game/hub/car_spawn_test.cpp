// Every garage car, created by the hub at every car spawn point of the game's own content (the
// four story missions and the open world), settles at once: no jump, no bounce, no distance on
// its odometer.
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "game/control/odometer.h"
#include "game/core/hand_over.h"
#include "game/core/prefabs_contanier.h"
#include "game/hub/game_manager.h"
#include "game/story/h_mission_manger.h"
#include "packages/vehicle/vehicle_controller.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Modes = ModeSelection::GameModes;

// A story case carries a mission index from 0 to 3. The open-world cases store 0 there.
struct SpawnCase {
    std::string name;
    Modes mode;
    int mission;  // story missions only
    int car;      // index in the garage lineup
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// its raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

// Three cars times four missions plus the open world gives 15 cases. Names count missions from 1,
// so car 1 in mission 2 becomes "Story3Pickup".
std::vector<SpawnCase> spawnCases() {
    const char* cars[] = {"Jeep", "Pickup", "Truck"};
    std::vector<SpawnCase> out;
    for (int car = 0; car < 3; ++car) {
        for (int mission = 0; mission < 4; ++mission) {
            out.push_back({std::string("Story") + std::to_string(mission + 1) + cars[car], Modes::StoryMode, mission, car});
        }
        out.push_back({std::string("OpenWorld") + cars[car], Modes::OpenWorldMode, 0, car});
    }
    return out;
}

class CarSpawnTest : public ::testing::TestWithParam<SpawnCase> {
protected:
    engine::Runtime runtime;

    // The mode and mission index are statics that outlive the runtime, so the hand-over values are
    // reset after a case as well as before it.
    void TearDown() override { resetHandOverValues(); }
};

TEST_P(CarSpawnTest, TheCarRestsWithinASecondNeverRisingAboveItsPoint) {
    const SpawnCase& c = GetParam();
    content::registerContent(runtime);
    // The reset precedes the assignments so that the case's own values are the last ones written
    // before the scenes load.
    resetHandOverValues();
    ModeSelection::Modes = c.mode;
    PrefManager::MissionIndex = c.mission;
    Prefs::setInt(PrefManager::PlayerCarNumber, c.car);
    runtime.loadSceneNow(0);
    runtime.loadSceneNow(content::kGameplayScene);

    constexpr float dt = 1.0f / 60.0f;
    GameManager* hub = nullptr;
    // Waits at most 120 frames, or 2 s, and stops at the first frame with a car. The hub is looked
    // up again after each step because it may not exist yet.
    for (int frame = 0; frame < 120 && !(hub && hub->_selectedCar); ++frame) {
        runtime.step(dt);
        hub = GameManager::_instance.get();
    }
    ASSERT_TRUE(hub && hub->_selectedCar) << "the hub created no car";
    auto* vehicle = hub->_selectedCar->getComponent<pkg::vehicle::VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    const engine::Ref<engine::GameObject> point =
        c.mode == Modes::StoryMode && hub->MissionsVarRef ? hub->MissionsVarRef->carPos : hub->JeepPositionFreeMode;
    ASSERT_TRUE(point) << "no car spawn point";
    const float spawnHeight = point->transform().position().y;
    const float odometerBefore = Odometer::load(Odometer::JeepKey);

    // Starting from the spawn height keeps the difference at zero or above, so a car that only
    // sinks onto its wheels passes.
    float highest = spawnHeight;
    for (int frame = 0; frame < 60; ++frame) {
        runtime.step(dt);
        highest = std::max(highest, vehicle->transform().position().y);
    }
    EXPECT_LT(vehicle->speed(), 0.05f) << "still moving after a second";
    EXPECT_LT(glm::length(vehicle->body()->angularVelocity()), 0.05f);
    EXPECT_LT(highest - spawnHeight, 0.005f) << "it rose above its spawn point";
    // The up vector's y is the cosine of the tilt, so a tolerance of 0.001 allows roughly 2.5
    // degrees.
    EXPECT_NEAR(vehicle->transform().up().y, 1.0f, 1e-3f);
    // Only the difference counts, so distance already stored does not matter. The factor 1000
    // turns it into metres, and the limit is 0.1 m.
    EXPECT_LT((Odometer::load(Odometer::JeepKey) - odometerBefore) * 1000.0f, 0.1f) << "metres on the odometer";
}

INSTANTIATE_TEST_SUITE_P(EverySpawnPoint, CarSpawnTest, ::testing::ValuesIn(spawnCases()),
                         [](const testing::TestParamInfo<SpawnCase>& info) { return info.param.name; });

}  // namespace
