// What the player moves and gets below the ground comes back onto it: in the game's own gameplay
// scene, the car with the character seated in it, the character on foot and the horse, ridden or
// not, driven or walked there with the game's buttons and joystick, then put deep under the ground
// as a fall through it would leave it.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/pref_manager.h"
#include "game/hub/fall_catcher.h"
#include "game/story/mission_4_horse.h"
#include "game/story/mission_4_trigger.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "packages/vehicle/vehicle_controller.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using scenetest::shown;
using Modes = ModeSelection::GameModes;

// Everything logged at warning level so far.
std::vector<std::string> warningsIn(engine::Runtime& runtime) {
    std::vector<std::string> out;
    for (const auto& line : runtime.log().lines()) {
        if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    }
    return out;
}

class FallCatcherTest : public scenetest::GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        loadGameplay(Modes::OpenWorldMode);
        ground = runtime.world().findObjectOfType<engine::TerrainCollider>();
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(ground->getComponent<FallCatcher>(), nullptr) << "the scene's ground carries the catch";
    }
    float groundAt(glm::vec3 p) const {
        const auto h = ground->heightAt(p.x, p.z);
        EXPECT_TRUE(h) << "off the ground at " << p.x << ", " << p.z;
        return h.value_or(0.0f);
    }
    pkg::horse::HorseRider& rider() { return *hub->Character->getComponent<pkg::horse::HorseRider>(); }

    // Into the car with the enter button, then a short drive on the race button, to a stop.
    void driveAWhile() {
        standByTheCar();
        tap(hub->EnterButton);
        runtime.stepFor(4.6f);
        ASSERT_TRUE(hub->EnterScript->driving);
        finger.hold(*hub->RaceBtnJeep->getComponent<engine::RectTransform>(), 2.0f);
        runtime.stepFor(4.0f);
    }
    // Beside the horse's right flank, where the mount is offered, then the mount button.
    void mountTheHorse() {
        const engine::Transform& h = hub->Horse->transform();
        hub->Character->transform().setPosition(h.position() + h.rotation() * glm::vec3(1.6f, 0.05f, 0.0f));
        runtime.stepFor(0.5f);
        tap(engine::Ref<GameObject>(hub->HorseMount->gameObject()));
        runtime.stepFor(0.5f);
        ASSERT_TRUE(rider().isMounted());
    }
    std::vector<std::string> warnings() { return warningsIn(runtime); }

    engine::TerrainCollider* ground = nullptr;
};

enum class Before { Stand, Walk, Drive, Ride };
enum class Mover { Car, Character, Horse };

struct CatchRow {
    const char* name;
    Before before;  // what the player did first, with the game's controls
    Mover fallen;   // what is put under the ground
    bool carriesTheCharacter;
};

void PrintTo(const CatchRow& row, std::ostream* os) { *os << row.name; }

class FallCatcherCatch : public FallCatcherTest, public ::testing::WithParamInterface<CatchRow> {
protected:
    GameObject* mover(Mover m) {
        switch (m) {
        case Mover::Car: return hub->_selectedCar.get();
        case Mover::Character: return &hub->Character->gameObject();
        case Mover::Horse: return hub->Horse.get();
        }
        return nullptr;
    }
    void play(Before before) {
        switch (before) {
        case Before::Stand: break;
        case Before::Walk:
            finger.dragAndHold(*hub->JoyStickImage[0]->getComponent<engine::RectTransform>(), {0, 120}, 3.0f);
            runtime.stepFor(1.0f);
            break;
        case Before::Drive: driveAWhile(); break;
        case Before::Ride: mountTheHorse(); break;
        }
    }
};

TEST_P(FallCatcherCatch, ComesBackToItsLastSpotOnTheGroundAtRest) {
    const CatchRow& row = GetParam();
    GameObject* fallen = mover(row.fallen);
    ASSERT_NE(fallen, nullptr);
    engine::Transform& t = fallen->transform();
    const glm::vec3 start = t.position();
    play(row.before);
    auto* body = fallen->getComponent<engine::RigidBody>();
    const glm::vec3 spot = t.position();
    ASSERT_NEAR(spot.y, groundAt(spot), 0.3f) << "it stands on the ground before";
    if (row.before == Before::Walk || row.before == Before::Drive) {
        ASSERT_GT(glm::distance(spot, start), 3.0f) << "it went some way, so its last spot is not where it began";
    }
    const glm::vec3 carriedOffset = hub->Character->transform().position() - spot;
    const std::size_t warned = warnings().size();

    // Deep under the ground 20 m off, falling, as a body through it would be.
    const glm::vec3 under{spot.x + 20.0f, groundAt(spot) - 6.0f, spot.z + 20.0f};
    t.setPosition(under);
    body->setVelocity({0.0f, -30.0f, 0.0f});
    runtime.stepFor(0.25f);

    const glm::vec3 back = t.position();
    EXPECT_NEAR(back.x, spot.x, 0.1f);
    EXPECT_NEAR(back.z, spot.z, 0.1f);
    EXPECT_NEAR(back.y, groundAt(back), 0.3f) << "on the ground, not under it";
    EXPECT_LT(glm::length(body->velocity()), 1.0f) << "at rest, its fall dropped";
    if (row.carriesTheCharacter) {
        EXPECT_LT(glm::distance(hub->Character->transform().position() - back, carriedOffset), 0.1f)
            << "the character seated on it came too";
    }
    ASSERT_EQ(warnings().size(), warned + 1) << "one line says so";
    EXPECT_NE(warnings().back().find(fallen->name + " fell through the ground"), std::string::npos) << warnings().back();
    EXPECT_TRUE(shown(hub->PasueButton));
    // And it stays there.
    runtime.stepFor(2.0f);
    EXPECT_LT(glm::distance(t.position(), back), 0.5f);
    EXPECT_EQ(warnings().size(), warned + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FallCatcherCatch,
    ::testing::Values(CatchRow{"CarWithTheDriver", Before::Drive, Mover::Car, true},    // driven off the spawn first
                      CatchRow{"Walker", Before::Walk, Mover::Character, false},       // walked off the spawn first
                      CatchRow{"HorseStanding", Before::Stand, Mover::Horse, false},
                      CatchRow{"HorseWithItsRider", Before::Ride, Mover::Horse, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallCatcherTest, OffTheWorldsEdgeAndBelowItTheWalkerComesBackInside) {
    const glm::vec3 spot = hub->Character->transform().position();
    hub->Character->transform().setPosition({400.0f, -30.0f, spot.z});
    runtime.stepFor(0.25f);
    EXPECT_NEAR(hub->Character->transform().position().x, spot.x, 0.1f);
    EXPECT_NEAR(hub->Character->transform().position().z, spot.z, 0.1f);
    EXPECT_NEAR(hub->Character->transform().position().y, groundAt(spot), 0.3f);
}

TEST_F(FallCatcherTest, WhatWasNeverOnTheGroundGoesStraightUpOntoItWhereItIs) {
    // A horse that first turns up under the ground (its template's pose, say), turned 90 deg.
    GameObject& stray = GameObject::create("StrayHorse");
    stray.transform().setPositionAndRotation({60.0f, -8.0f, -60.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    stray.addComponent<engine::RigidBody>().mass = 450.0f;
    stray.addComponent<engine::CapsuleCollider>().center = {0.0f, 1.0f, 0.0f};
    hub->Horse = stray;
    runtime.stepFor(0.25f);
    const glm::vec3 at = stray.transform().position();
    EXPECT_NEAR(at.x, 60.0f, 0.1f);
    EXPECT_NEAR(at.z, -60.0f, 0.1f);
    EXPECT_NEAR(at.y, groundAt(at), 0.3f);
    EXPECT_NEAR(glm::degrees(glm::angle(stray.transform().rotation())), 90.0f, 0.5f) << "still facing the way it did";
}

TEST_F(FallCatcherTest, ABodyHeldStillByAMissionIsLeftWhereItIs) {
    // Kinematic, as story mission 4 holds the car it arrives in; nothing of it falls.
    auto* body = hub->_selectedCarRigidbody.get();
    ASSERT_NE(body, nullptr);
    body->isKinematic = true;
    const glm::vec3 under = hub->_selectedCar->transform().position() + glm::vec3(0.0f, -5.0f, 0.0f);
    hub->_selectedCar->transform().setPosition(under);
    runtime.stepFor(0.5f);
    EXPECT_LT(glm::distance(hub->_selectedCar->transform().position(), under), 0.01f);
    EXPECT_TRUE(warnings().empty());
}

// Story mission 4 brings its own catch for its horse on the way up the hill: it still puts the
// mission horse (its mission's to catch, not the ground's) back at the pose the way last saved.
class MissionFourFallCatch : public scenetest::GameplaySceneTest {};

TEST_F(MissionFourFallCatch, TheMissionsOwnCatchStillPutsItsHorseBack) {
    PrefManager::MissionIndex = 3;
    loadGameplay(Modes::StoryMode);
    auto* area = runtime.world().findObjectOfType<Mission_4_Trigger>(true);
    auto* later = runtime.world().findObjectOfType<Mission_4_Horse>(true);
    ASSERT_TRUE(area && later && area->HorseRigidBody);
    // The arrival on the scene's horse, then the mount of the mission horse's stage.
    GameObject& arriving = GameObject::create("ArrivingHorse");
    arriving.tag = pkg::horse::kAnimalTag;
    arriving.transform().setPosition({0, 50, 0});
    arriving.addComponent<engine::RigidBody>().useGravity = false;
    area->onTriggerEnter(arriving.addComponent<engine::BoxCollider>());
    area->ActiveHillArea();
    engine::Transform& horse = area->HorseRigidBody->transform();
    later->SavePos();
    const glm::vec3 saved = horse.position();
    horse.setPosition({-40.0f, -15.0f, -130.0f});  // fallen through on the way up, over the mission's catch
    runtime.stepFor(1.5f);
    EXPECT_LT(glm::distance(horse.position(), saved), 0.5f);
    EXPECT_TRUE(warningsIn(runtime).empty()) << "the ground's catch left the mission's horse to the mission";
}

TEST(FallCatcherWithoutGround, SaysSoOnceAndCatchesNothing) {
    engine::Runtime runtime;
    GameObject& holder = GameObject::create("NotTheGround");
    holder.addComponent<FallCatcher>();
    runtime.stepFor(1.0f);
    std::size_t warned = 0;
    for (const auto& line : runtime.log().lines()) {
        if (line.level == engine::LogLevel::Warning) {
            ++warned;
            EXPECT_NE(line.text.find("no ground"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(warned, 1u);
}

}  // namespace
