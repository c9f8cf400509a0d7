// What a frame of the open world costs with a mission at its heaviest: the trolley mission's
// trolley hitched to the player's car with its first cargo aboard, and a load of logs riding on
// the car, the character seated and the car driven at full throttle.
#include "bench/seated_in_the_open_world.h"
#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "game/openworld/open_world_mission.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/trailer.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

namespace {

using bench::kFrame;
constexpr int kFramesPerRun = 90;  // 1.5 s of towing, then back to the start
constexpr int kLogs = 4;           // a wood load: a mission's logs are 5 kg boxes with bodies

// Seated, the trolley mission running with its trolley hitched; null when any of it failed.
OpenWorldMissionControllor* towing(engine::Runtime& runtime) {
    GameManager* hub = bench::seatedInTheOpenWorld(runtime);
    if (!hub) return nullptr;

    OpenWorldMissionsTriggerHandle* trigger = nullptr;
    for (auto* t : runtime.world().findObjectsOfType<OpenWorldMissionsTriggerHandle>()) {
        if (t->MissionsHandle.OpenWorldMissionType == MissionType::TrollyAttachMission) trigger = t;
    }
    if (!trigger || !trigger->openWorld) return nullptr;
    trigger->MissionHandleRef();
    trigger->openWorld->ActiveStartButton();
    hub->StartButtonOpenWorld();
    runtime.stepFor(0.5f, kFrame);
    OpenWorldMissionControllor* mission = hub->OpenWordMissions.get();
    if (!mission) return nullptr;
    mission->AttachTrailer();  // as the first attach trigger does
    runtime.stepFor(2.5f, kFrame);
    const auto* trailer = mission->Trolly ? mission->Trolly->getComponent<pkg::vehicle::Trailer>() : nullptr;
    if (!trailer || !trailer->isHitched()) return nullptr;

    const engine::Transform& car = hub->_selectedCar->transform();
    for (int i = 0; i < kLogs; ++i) {
        engine::GameObject& log = engine::GameObject::create("Log");
        log.transform().setPosition(car.position() + car.rotation() * glm::vec3(0.0f, 2.2f + 0.3f * i, -0.5f));
        log.transform().setRotation(car.rotation());
        log.addComponent<engine::BoxCollider>().size = {1.6f, 0.25f, 0.25f};
        log.addComponent<engine::RigidBody>().mass = 5.0f;
    }
    bench::holdRace(runtime, *hub);
    return mission;
}

void BM_OpenWorldTowingFrame(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    OpenWorldMissionControllor* mission = towing(runtime);
    if (!mission) {
        state.SkipWithError("could not seat the character with the trolley hitched");
        return;
    }
    GameManager* hub = GameManager::_instance.get();
    engine::Transform& car = hub->_selectedCar->transform();
    engine::Transform& trolley = mission->Trolly->transform();
    const glm::vec3 carStart = car.position(), trolleyStart = trolley.position();
    const glm::quat carHeading = car.rotation(), trolleyHeading = trolley.rotation();
    int frames = 0;
    for (auto _ : state) {
        runtime.step(kFrame);
        if (++frames % kFramesPerRun == 0) {
            state.PauseTiming();
            car.setPositionAndRotation(carStart, carHeading);
            trolley.setPositionAndRotation(trolleyStart, trolleyHeading);
            hub->_selectedCarRigidbody->setVelocity(glm::vec3(0.0f));
            state.ResumeTiming();
        }
    }
    const auto* trailer = mission->Trolly->getComponent<pkg::vehicle::Trailer>();
    state.counters["hitched"] = trailer && trailer->isHitched() ? 1 : 0;
}
BENCHMARK(BM_OpenWorldTowingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
