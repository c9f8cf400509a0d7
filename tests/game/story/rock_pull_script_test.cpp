// Story mission 1's rock pull and stage script in the game's own gameplay scene: hooking the
// rock with a tap, the fill bar, the pull, the delivery and the friend's boarding; the mud and
// four-wheel stages.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/media/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/pref_manager.h"
#include "game/story/h_mission_manger.h"
#include "game/story/rock_pull_script.h"
#include "game/story/stone_area_mission.h"
#include "packages/vehicle/vehicle_controller.h"

#include <string>

namespace {

using engine::GameObject;
using Modes = ModeSelection::GameModes;
using scenetest::shown;

class MissionOneStages : public scenetest::GameplaySceneTest {
protected:
    RockPullScript* rock = nullptr;
    StoneAreaMission* stages = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        PrefManager::MissionIndex = 0;
        runtime.prefs().setInt("IsPhoneFistTime", 1);  // the friend has called: the car can be entered
        loadGameplay(Modes::StoryMode);
        rock = hub->RockPull.get();
        stages = hub->StoryMission1.get();
        ASSERT_NE(rock, nullptr);
        ASSERT_NE(stages, nullptr);
        // The rock is pulled from the driver's seat, through the car's camera.
        standByTheCar();
        tap(hub->EnterButton);
        runtime.stepFor(6.0f);  // seated, and the camera settled behind the car
        ASSERT_TRUE(hub->EnterScript->driving);
    }
    glm::vec3 rockAt() const { return rock->transform().position(); }
    float fill() const { return hub->FillImagePull->fillAmount(); }
    // At the rock, as its trigger puts the car there, and a tap on the rock.
    void hookTheRock() {
        hub->AttachHookToStoneToMoveTheStone();
        runtime.stepFor(0.9f);  // the camera eases to its view of the rock
        tapTheRock();
        ASSERT_TRUE(rock->IsHittedToStone);
    }
    void tapTheRock() {
        const glm::vec3 pixel = engine::Camera::main()->worldToScreenPoint(rockAt());
        finger.tapAt({pixel.x, pixel.y});
    }
    std::size_t mudPlaying() const {
        std::size_t n = 0;
        for (const auto& mud : rock->MudParticlesList) {
            if (mud && mud->getComponent<engine::ParticleSystem>()->isPlaying()) ++n;
        }
        return n;
    }
};

TEST_F(MissionOneStages, ATapHooksTheRockOnlyOnceTheStageHasArmedIt) {
    tapTheRock();
    EXPECT_FALSE(rock->IsHittedToStone) << "not armed yet";
    rock->StartPulling();
    EXPECT_FALSE(hub->FillImagePullParent->activeSelf()) << "the pull button does nothing before the hook";
    // The split is read before the hook because a press changes it to 0.5. BiasValue must hold
    // this earlier value so that it can be restored later.
    const float bias = hub->vehicle->powertrain.differentials[2].torqueSplit;
    hookTheRock();
    EXPECT_TRUE(shown(hub->FillImagePullParent));
    EXPECT_EQ(rock->BiasValue, bias);
    EXPECT_EQ(runtime.prefs().getInt("StonePullBtn", 0), 1);
    EXPECT_TRUE(shown(hub->BreakStoneTut)) << "the pull hint, the first time";
}

TEST_F(MissionOneStages, TheBarFillsWhileHeldAndFallsAsFastWhenLetGoAndTheRockWaitsForNineTenths) {
    hookTheRock();
    const glm::vec3 start = rockAt();
    rock->StartPulling();
    runtime.stepFor(4.5f);
    // The bar moves by 0.1 per second: 4.5 s gives 0.45, letting go for 2 s brings it down to
    // 0.25, and 6.4 s more reaches 0.89, just under the limit. Another 0.5 s takes it to about
    // 0.94, and the rock moves.
    EXPECT_NEAR(fill(), 0.45f, 0.01f);
    rock->StopPulling();
    runtime.stepFor(2.0f);
    EXPECT_NEAR(fill(), 0.25f, 0.01f);
    rock->StartPulling();
    runtime.stepFor(6.4f);  // 0.89
    EXPECT_LT(fill(), RockPullScript::MaxFillAmount);
    EXPECT_LT(glm::distance(rockAt(), start), 0.05f) << "no pull below nine tenths";
    runtime.stepFor(0.5f);
    EXPECT_GT(glm::distance(rockAt(), start), 0.05f);
}

TEST_F(MissionOneStages, DeliveryEndsThePullAndTheFriendBoardsOnceAfterTheFade) {
    hookTheRock();
    rock->StartPulling();  // and held through the delivery
    float t = 0.0f;
    // The bar alone needs about 9 s to reach nine tenths. The 20 s cap ends the loop if the rock
    // never arrives, and the assertion below then reports it.
    while (rock->IsHittedToStone && t < 20.0f) {
        runtime.step(1.0f / 60.0f);
        t += 1.0f / 60.0f;
    }
    ASSERT_FALSE(rock->IsHittedToStone) << "delivered within 20 s";
    EXPECT_LT(glm::distance(rockAt(), rock->PullPosition->transform().position()), RockPullScript::DistanceThreshold);
    // StopPulling was never called, so the delivery itself must have released the press.
    EXPECT_FALSE(rock->IsMouseDown);
    EXPECT_TRUE(shown(hub->FadeInPanel));
    EXPECT_EQ(mudPlaying(), 0u) << "the pull stopped with the delivery";
    EXPECT_EQ(rock->getComponent<engine::RigidBody>()->constraints, 90);
    // Counted from the delivery, the waits check at 2.4, 2.6, 3.1 and 11.66 s. The boarding scene
    // therefore starts between the first two, and the fade is gone by the third.
    runtime.stepFor(2.4f);
    EXPECT_FALSE(shown(hub->StoneAreaPassengerSitTimeLine));
    runtime.stepFor(0.2f);
    EXPECT_TRUE(shown(hub->StoneAreaPassengerSitTimeLine));
    runtime.stepFor(0.5f);
    EXPECT_FALSE(shown(hub->FadeInPanel));
    runtime.stepFor(8.56f);
    EXPECT_TRUE(rock->IsStoneonPoint);
    EXPECT_FALSE(shown(hub->StoneAreaPassengerSitTimeLine));
    EXPECT_TRUE(shown(hub->MissionsVarRef->Passnger)) << "the friend sits in the car";
    EXPECT_TRUE(shown(hub->PassengerDropPoint));
    EXPECT_EQ(hub->ObjText->text, "DROP YOUR FRIEND OFF AT HIS HOUSE.");
    EXPECT_FLOAT_EQ(hub->vehicle->powertrain.differentials[2].torqueSplit, rock->BiasValue) << "the split from before the pull";
    // Nothing arms the rock again, so no second boarding.
    hub->StoneAreaPassengerSitTimeLine->setActive(false);
    rock->ResetPullState();
    // 3 s is longer than the delay before the first boarding, so a second one would have shown by
    // now.
    runtime.stepFor(3.0f);
    EXPECT_FALSE(shown(hub->StoneAreaPassengerSitTimeLine));
}

TEST_F(MissionOneStages, EveryPressThrowsUpMudAtEachWheelAndLettingGoStopsItAll) {
    hookTheRock();
    // Read before the press, which sets the power to 500; letting go must bring back this value.
    const float power = hub->vehicle->engine.maxPower;
    rock->StartPulling();
    EXPECT_FLOAT_EQ(hub->vehicle->engine.maxPower, 500.0f);
    EXPECT_FLOAT_EQ(hub->vehicle->powertrain.differentials[2].torqueSplit, 0.5f);
    ASSERT_EQ(rock->MudParticlesList.size(), 4u);
    // The name shows that the wheels get instances, not the original effect object.
    EXPECT_NE(rock->MudParticlesList[0]->name.find("(Clone)"), std::string::npos);
    rock->StopPulling();
    EXPECT_FLOAT_EQ(hub->vehicle->engine.maxPower, power);
    rock->StartPulling();
    // Each press adds four new effects, one per wheel, and the old ones stay in the list but no
    // longer play. That is why eight are listed and four are running.
    EXPECT_EQ(rock->MudParticlesList.size(), 8u);
    EXPECT_EQ(mudPlaying(), 4u);
    rock->StopPulling();
    EXPECT_EQ(mudPlaying(), 0u);
}

TEST_F(MissionOneStages, TheMudTriggerFadesThenSticksTheCarInThePitOnce) {
    stages->MudStuckFunc();
    stages->MudStuckFunc();  // driving out and in again during the fade
    EXPECT_TRUE(shown(hub->FadeInPanel));
    runtime.stepFor(2.3f);
    // The car is still free at 2.3 s and held at 2.5 s, so it is moved while the fade covers the
    // screen.
    EXPECT_NE(hub->_selectedCarRigidbody->constraints, 122);
    runtime.stepFor(0.2f);
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 122);
    const glm::vec3 car = hub->_selectedCar->transform().position();
    const glm::vec3 pit = stages->MudStuckCollider->transform().position();
    // Only x and z are compared; the car's height is not tied to the pit's.
    EXPECT_FLOAT_EQ(car.x, pit.x);
    EXPECT_FLOAT_EQ(car.z, pit.z);
    EXPECT_FALSE(shown(hub->FadeInPanel));
    // Had the second call been accepted, it could have brought up a fade or a second placement of
    // its own in this time.
    runtime.stepFor(3.0f);
    EXPECT_FALSE(shown(hub->FadeInPanel)) << "the second entry was ignored";
}

TEST_F(MissionOneStages, TheFourWheelStageTeachesTheButtonOrGoesStraightOnToTheStoneArea) {
    struct Row {
        const char* what;
        int driveType;
        bool lesson;
    };
    // A stored drive type of 0 brings the lesson, with the button shown and the car held. With 2
    // stored, neither happens and the car keeps rolling.
    const Row rows[] = {{"first play", 0, true}, {"the button known already", 2, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        runtime.prefs().setInt("DriveType", row.driveType);
        // Starting with no constraints means that a hold found afterwards comes from the call
        // under test.
        hub->_selectedCarRigidbody->constraints = 0;  // winched out and rolling
        // The collider is switched on first so that the check below can see the call switch it
        // off.
        stages->FourWheelsCollider->setActive(true);
        stages->ActiveDriveTypeButton();
        EXPECT_FALSE(shown(stages->FourWheelsCollider));
        EXPECT_TRUE(stages->StoneAreaShowCollider->activeSelf()) << "the stone area is the next target either way";
        EXPECT_TRUE(hub->Indicator->activeSelf());
        EXPECT_EQ(hub->FourWheelsBtn->activeSelf(), row.lesson);
        EXPECT_EQ(stages->StopCarCollider->activeSelf(), row.lesson);
        EXPECT_EQ(hub->_selectedCarRigidbody->constraints == 10, row.lesson);
    }
}

}  // namespace
