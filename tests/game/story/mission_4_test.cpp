// Story mission 4 in the game's own gameplay scene: the arrival at the foot of the hill, the
// mission horse, the rider joining at the hill top, the finish and the result screen, on the
// runtime's clock.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/control/horse_custom_script.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/pref_manager.h"
#include "game/hub/setting_gameplay.h"
#include "game/story/mission_4_horse.h"
#include "game/story/mission_4_trigger.h"
#include "packages/analytics/analytics.h"
#include "packages/horse/horse_rider.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Modes = ModeSelection::GameModes;
using pkg::analytics::Analytics;
using scenetest::eventCount;
using scenetest::shown;

// Plays the fourth story mission through its two scripts, one for the arrival area and one for the
// later stages, and checks the scene after measured steps of simulated time. An arrival registers
// the area with the hub, and the later stages depend on that: called earlier, they change nothing.
// The usual order is arrival, mounting the mission horse, hill top, finish. Tests mostly call the
// stage methods directly instead of riding to each trigger. The fixture loads the scene anew for
// each test and counts button presses, and two tables of rows cover who arrives and where the
// horse is when a stage places it.
class MissionFour : public scenetest::GameplaySceneTest {
protected:
    // Both scripts are looked up in SetUp and belong to the scene. The mission horse, its rider
    // and the stage points hang on this one.
    Mission_4_Trigger* area = nullptr;
    Mission_4_Horse* later = nullptr;
    int exitPresses = 0;
    int dismountPresses = 0;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        // Counted from zero, so 3 is the fourth mission; set before the load that uses it.
        PrefManager::MissionIndex = 3;
        loadGameplay(Modes::StoryMode);
        area = runtime.world().findObjectOfType<Mission_4_Trigger>(true);
        later = runtime.world().findObjectOfType<Mission_4_Horse>(true);
        ASSERT_NE(area, nullptr);
        ASSERT_NE(later, nullptr);
        ASSERT_TRUE(hub->ExitButton);
        // The counter is one more listener on the game's own button, so presses made by the
        // mission script are counted while the button still does its work.
        hub->ExitButton->getComponent<engine::Button>()->onClick.add([this] { ++exitPresses; });
        ASSERT_TRUE(hub->HorseDisMount);
        hub->HorseDisMount->onClick.add([this] { ++dismountPresses; });
    }
    // Something with `tag` (a body and a box) entering the area trigger.
    engine::Collider& visitor(const std::string& tag, engine::RigidBody** body = nullptr) {
        GameObject& go = GameObject::create("Visitor" + tag);
        go.tag = tag;
        // High up and without gravity, the visitor does not fall into the scene; its entry is made
        // by calling the trigger handler by hand.
        go.transform().setPosition({0, 50, 0});
        auto& b = go.addComponent<engine::RigidBody>();
        b.useGravity = false;
        // Handed out for tests that check or drive the body; it still belongs to the created
        // object.
        if (body) *body = &b;
        return go.addComponent<engine::BoxCollider>();
    }
    // No physics step is involved, so the immediate effects of an arrival can be checked right
    // after this call.
    void arriveWith(const std::string& tag) { area->onTriggerEnter(visitor(tag)); }
    // The character on the mission horse, as a press of the mount button beside it puts it.
    void mountTheMissionHorse() {
        auto* rider = hub->Character->getComponent<pkg::horse::HorseRider>();
        ASSERT_NE(rider, nullptr);
        // A test may call this while already riding, and the character has to be on foot before it
        // is set beside the horse.
        if (rider->isMounted()) rider->dismount();
        // The offset is turned by the horse's rotation, so the character stands 1.2 units to the
        // side of the horse whichever way it faces.
        const glm::vec3 flank = area->HorseRigidBody->transform().position() +
                                area->HorseRigidBody->transform().rotation() * glm::vec3(-1.2f, 0.1f, 0.0f);
        hub->Character->transform().setPosition(flank);
        // The area needs some time to notice the character beside its horse; the flag checked next
        // shows that it did.
        runtime.stepFor(0.5f);
        ASSERT_TRUE(area->IsHorseActiveMission) << "the character is not at the mission horse";
        ASSERT_TRUE(rider->canMount());
        hub->HorseMount->onClick.invoke();
        ASSERT_TRUE(rider->isMounted());
    }
    // Full stick `way` (world, on the ground) for `seconds`, in the camera's frame.
    void ride(glm::vec3 way, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            // Recomputed every 0.1 s, since the camera can turn while the horse moves. Height is
            // dropped before normalizing, so a camera looking down still gives a full push: north
            // with a flattened forward of (0,0,1) is Vertical 1, Horizontal 0.
            glm::vec3 forward = engine::Camera::main()->transform().forward(), right = engine::Camera::main()->transform().right();
            forward.y = right.y = 0.0f;
            runtime.input().setAxis("Horizontal", glm::dot(way, glm::normalize(right)));
            runtime.input().setAxis("Vertical", glm::dot(way, glm::normalize(forward)));
            runtime.stepFor(0.1f);
        }
        // The stick is let go so that later steps in the test do not carry on the ride.
        runtime.input().setAxis("Horizontal", 0.0f);
        runtime.input().setAxis("Vertical", 0.0f);
    }
    static float groundAt(float x, float z) {
        // The ray starts at height 100 and collects everything below, so a horse or trigger volume
        // over the ground is passed by until a collider tagged Ground is found.
        for (const engine::RaycastHit& hit : Physics::raycastAll({x, 100.0f, z}, {0, -1, 0})) {
            if (hit.gameObject && hit.gameObject->compareTag("Ground")) return hit.point.y;
        }
        // ADD_FAILURE records the miss and goes on; the ASSERT macros cannot be used in a function
        // that returns a value.
        ADD_FAILURE() << "no ground under " << x << ", " << z;
        return 0.0f;
    }
    // Keeps the order and any repeats of the four mission events and drops the rest, so one
    // comparison covers both sequence and count.
    std::vector<std::string> storyEvents() const {
        std::vector<std::string> out;
        for (const std::string& e : Analytics::events()) {
            for (const char* name : {"Reached_HeavenHill", "2ndHourseSit", "Girl_HorseActive", "Mission_4_Cmplt"}) {
                if (e == name) out.push_back(e);
            }
        }
        return out;
    }
};

// One arrival per row: which collider enters first, and what the area makes of it.
struct ArrivalRow {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> tags;  // entering in this order
    // A counted arrival registers the area with the hub, switches the area off and logs one event.
    bool counted;
    bool horseHouseCleared;
    int dismountPresses;
};

class MissionFourArrival : public MissionFour, public ::testing::WithParamInterface<ArrivalRow> {};

TEST_P(MissionFourArrival, CountsTheFirstHorseOrCarOnly) {
    const ArrivalRow& row = GetParam();
    // Raised by hand so that a row which clears the flag can be told from one which leaves it.
    hub->isInHorseHouseTrigger = true;
    // The colliders enter one after another with no time between them, so a second entry is
    // refused at once and not after a delay.
    for (const std::string& tag : row.tags) arriveWith(tag);
    EXPECT_EQ(hub->StoryModeMission4HorseArea.get(), row.counted ? area : nullptr);
    EXPECT_EQ(area->gameObject().activeSelf(), !row.counted);
    EXPECT_EQ(eventCount("Reached_HeavenHill"), row.counted ? 1u : 0u);
    EXPECT_EQ(hub->isInHorseHouseTrigger, !row.horseHouseCleared);
    EXPECT_EQ(exitPresses, 0);  // the player is on foot: nobody to get out of the car
    // The dismount button is pressed for an arriving horse even though the character is on foot
    // here.
    EXPECT_EQ(dismountPresses, row.dismountPresses);
    // Steps of 3.9 and then 0.2 bracket the mark at 4 s, when the sit point appears for a counted
    // arrival.
    runtime.stepFor(3.9f);
    EXPECT_FALSE(shown(area->MissionHorseSitPoint));
    runtime.stepFor(0.2f);
    EXPECT_EQ(shown(area->MissionHorseSitPoint), row.counted);
    if (row.counted) {
        EXPECT_TRUE(shown(hub->Indicator));
        EXPECT_EQ(hub->ObjText->text, area->ObjectiveText);  // as stored, not upper-cased
    }
}

// In NeitherThenHorse the Untagged collider leaves the area on, so the Animal after it still
// counts and brings one dismount press. In SecondEntry the car has already been counted, so the
// Animal adds no press and the count stays 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, MissionFourArrival,
    ::testing::Values(ArrivalRow{"Horse", {"Animal"}, true, false, 1},           // horseback: the horse-house flag stays
                      ArrivalRow{"Car", {"PlayerCar"}, true, true, 0},           // by car: the flag is cleared
                      ArrivalRow{"Neither", {"Player"}, false, false, 0},        // ignored, nothing changes
                      ArrivalRow{"NeitherThenHorse", {"Untagged", "Animal"}, true, false, 1},  // still counts after
                      ArrivalRow{"SecondEntry", {"PlayerCar", "Animal"}, true, true, 0}),      // the second is ignored
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionFour, TheArrivingBodyHoldsStill) {
    engine::RigidBody* body = nullptr;
    area->onTriggerEnter(visitor("Animal", &body));
    // This is the visitor's own body: whatever arrives is held, not just the mission's horse.
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(MissionFour, ArrivingSeatedInTheCarGetsThePlayerOut) {
    standByTheCar();
    hub->EnterInCar();
    // Getting in takes time; the next check makes sure the character is really driving before the
    // car enters the area.
    runtime.stepFor(5.0f);
    ASSERT_TRUE(hub->EnterScript->driving);
    auto* carBox = hub->_selectedCar->getComponent<engine::BoxCollider>();
    ASSERT_NE(carBox, nullptr);
    area->onTriggerEnter(*carBox);
    // One press with the player seated, against none for a car arriving while the player is on
    // foot.
    EXPECT_EQ(exitPresses, 1);
    EXPECT_TRUE(hub->_selectedCarRigidbody->isKinematic);
    runtime.stepFor(5.0f);
    EXPECT_FALSE(hub->EnterScript->driving);
}

TEST_F(MissionFour, PlaysFromTheArrivalToTheResultScreenOnTheClock) {
    arriveWith("Animal");
    // Past the 4 s mark, so the sit point is already up when the horse is mounted.
    runtime.stepFor(4.5f);
    mountTheMissionHorse();
    // Mounting after the arrival lets the horse go for the ride up the hill.
    EXPECT_FALSE(area->HorseRigidBody->isKinematic);
    EXPECT_FALSE(shown(area->MissionHorseSitPoint));
    EXPECT_TRUE(shown(area->HillAreaPoint));
    EXPECT_TRUE(shown(area->HorsePositonCollidersGoingUp));
    EXPECT_EQ(hub->ObjText->text, area->HillAreaText);
    // The flag that the mount helper waited for is used up by the mount.
    EXPECT_FALSE(area->IsHorseActiveMission);

    // Stands in for riding to the hill top. The horse is then placed at the point by the stage
    // itself, as the position checks below show.
    later->ActiveCharacterOnHorse();  // the hill top is reached
    EXPECT_TRUE(shown(hub->FadeInPanel));
    EXPECT_FALSE(shown(area->HillAreaPoint));
    EXPECT_FALSE(hub->CharacUICanvas->enabled());
    // 2.9 s and then 3.1 s bracket the mark at 3 s, where the second rider appears and the black
    // screen clears together.
    runtime.stepFor(2.9f);
    EXPECT_FALSE(shown(area->WomenHorse));
    runtime.stepFor(0.2f);
    EXPECT_TRUE(shown(area->WomenHorse));
    EXPECT_FALSE(shown(area->WomenIdleStanding));
    EXPECT_FALSE(shown(hub->FadeInPanel));
    EXPECT_TRUE(hub->CharacUICanvas->enabled());
    EXPECT_TRUE(shown(area->MissionFinshPoint));
    EXPECT_FALSE(shown(hub->HorseDisMount->gameObject()));
    EXPECT_FALSE(shown(area->HorsePositonCollidersGoingUp));
    EXPECT_TRUE(shown(area->HorsePositionCollidersGoingDown));
    EXPECT_FALSE(shown(area->Arrows));
    EXPECT_EQ(hub->ObjText->text, area->FinshAreaText);
    // The point was hidden when the stage began, but its transform still gives the place where the
    // horse should be.
    const glm::vec3 top = area->HillAreaPoint->transform().position();
    const glm::vec3 horse = area->HorseRigidBody->transform().position();
    EXPECT_NEAR(horse.x, top.x, 0.2f);
    EXPECT_NEAR(horse.z, top.z, 0.2f);

    later->EndScene();  // the finish is reached
    EXPECT_FALSE(shown(area->MissionFinshPoint));
    // 2.5 s and then 2.7 s bracket the start of the end scene at 2.6.
    runtime.stepFor(2.5f);
    EXPECT_FALSE(shown(later->MissionEndScene));
    runtime.stepFor(0.2f);
    EXPECT_TRUE(shown(later->MissionEndScene));
    EXPECT_FALSE(shown(area->WomenHorse));
    EXPECT_FALSE(shown(hub->ThirdPersonCamera));
    // This reaches 2.7 + 5.2 = 7.9 s, and the next 0.2 reaches the mark at 8.1.
    runtime.stepFor(5.2f);  // 2.6 s + 5.5 s after the finish
    EXPECT_FALSE(shown(hub->MissionCompleted_Panel));
    runtime.stepFor(0.2f);
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_FALSE(shown(later->MissionEndScene));
    EXPECT_TRUE(shown(hub->ThirdPersonCamera));
    // One more than the mission index of 3 set in the fixture.
    EXPECT_EQ(runtime.prefs().getInt("StoryModeMission", 0), 4);
    EXPECT_EQ(storyEvents(), (std::vector<std::string>{"Reached_HeavenHill", "2ndHourseSit", "Girl_HorseActive", "Mission_4_Cmplt"}));
}

TEST_F(MissionFour, TheRiderFollowsTheHorsesSpeedForTheRestOfTheScene) {
    arriveWith("Animal");
    // A body of the test's own drives the speed: free of the ground and of the horse's own steering.
    engine::RigidBody* body = nullptr;
    visitor("Speed", &body);
    // Swapped in before the stage starts, so the rider's animation takes its speed from this body
    // from then on.
    area->HorseRigidBody = *body;
    later->ActiveCharacterOnHorse();
    // Past 3 s, when the rider is on her horse and her animation follows the speed.
    runtime.stepFor(3.1f);
    engine::Animator& rider = *area->WomenAnim;
    // The limit is strict: 6 m/s is still idle and 6.5 is moving. The last row goes back to 3 to
    // show that the moving flag is cleared again and does not stay set.
    const struct {
        float speed;
        bool moving;
    } rows[] = {
        {0.0f, false},  // standing
        {6.0f, false},  // exactly 6 m/s counts as idle
        {6.5f, true},
        {3.0f, false},
    };
    for (const auto& row : rows) {
        body->setVelocity({row.speed, 0.0f, 0.0f});
        runtime.stepFor(0.15f);
        EXPECT_EQ(rider.getBool("IsHorseMoving"), row.moving) << row.speed << " m/s";
        EXPECT_TRUE(rider.getBool("IsHorseIdle")) << "never set false, at " << row.speed << " m/s";
    }
    later->EndScene();
    // Well past the 8.1 s that the ending takes, so the whole finish has run before the speed
    // changes again.
    runtime.stepFor(10.0f);
    ASSERT_FALSE(shown(area->WomenHorse));
    body->setVelocity({8.0f, 0.0f, 0.0f});
    runtime.stepFor(0.15f);
    EXPECT_TRUE(rider.getBool("IsHorseMoving")) << "it goes on after the finish";
}

TEST_F(MissionFour, RespawnBeforeAnySaveLeavesTheHorseAndASavedPoseComesBack) {
    arriveWith("Animal");
    engine::Transform& horse = area->HorseRigidBody->transform();
    const glm::vec3 start = horse.position();
    // Nothing has been saved yet, so this must leave the horse where it stands and not send it to
    // a default position.
    later->RespwanHorse();
    EXPECT_EQ(horse.position(), start);
    later->SavePos();
    horse.setPosition(start + glm::vec3(20, 0, 0));
    later->RespwanHorse();
    // Exact equality holds because the saved position is written back unchanged and no physics
    // step comes between.
    EXPECT_EQ(horse.position(), start);
    EXPECT_EQ(later->Pos, start);
}

TEST_F(MissionFour, StagesBeforeTheArrivalDoNothing) {
    ASSERT_FALSE(hub->StoryModeMission4HorseArea);
    const glm::vec3 start = area->HorseRigidBody->transform().position();
    // Before the arrival a save is ignored too: the horse is then moved by 5, and a stored pose
    // would pull it back to the start. The last check expects it to remain near start.x + 5.
    later->SavePos();
    area->HorseRigidBody->transform().setPosition(start + glm::vec3(5, 0, 0));
    later->RespwanHorse();
    later->ActiveCharacterOnHorse();
    later->EndScene();
    EXPECT_FALSE(shown(hub->FadeInPanel));
    EXPECT_TRUE(shown(area->WomenIdleStanding));
    // Longer than the 3 s of the hill-top stage and the 8.1 s of the ending, so a step wrongly
    // scheduled by either would have shown itself.
    runtime.stepFor(10.0f);
    EXPECT_FALSE(shown(area->WomenHorse));
    EXPECT_FALSE(shown(later->MissionEndScene));
    EXPECT_FALSE(shown(hub->MissionCompleted_Panel));
    EXPECT_NEAR(area->HorseRigidBody->transform().position().x, start.x + 5.0f, 0.5f);
}

TEST_F(MissionFour, AMissingHorseOrRiderIsSkippedAndTheStagesGoOn) {
    arriveWith("Animal");
    // Emptied after the arrival, so the area is registered and the stages do run; they just find
    // no horse and no rider.
    area->HorseRigidBody = {};
    area->WomenAnim = {};
    later->SavePos();
    later->RespwanHorse();
    later->ActiveCharacterOnHorse();
    runtime.stepFor(3.5f);
    EXPECT_TRUE(shown(area->WomenHorse));
    EXPECT_EQ(eventCount("Girl_HorseActive"), 1u);
    later->EndScene();
    // Past the 8.1 s of the ending, which must complete without a horse to place.
    runtime.stepFor(8.5f);
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_EQ(eventCount("Mission_4_Cmplt"), 1u);
    // The effects volume still reaches the ambience.
    ASSERT_TRUE(hub->SettingsGamePlay && hub->HourseAudioSource);
    hub->SettingsGamePlay->ChangeValueofSoundThroughSlider(0.25f);
    EXPECT_FLOAT_EQ(hub->HourseAudioSource->volume(), 0.25f);
}

TEST_F(MissionFour, TheEffectsVolumeReachesTheMissionHorseOnceArrived) {
    auto* custom = area->HorseRigidBody->getComponent<HorseCustomScript>();
    ASSERT_TRUE(custom && custom->horseAudioSourceAnimator);
    hub->SettingsGamePlay->ChangeValueofSoundThroughSlider(0.4f);
    // The volume is still at its starting value of 1, as the hub has no registered area to reach
    // the horse through.
    EXPECT_FLOAT_EQ(custom->horseAudioSourceAnimator->volume(), 1.0f) << "not before the arrival";
    arriveWith("Animal");
    // The same value is sent again because the first call came before the horse could be reached.
    hub->SettingsGamePlay->ChangeValueofSoundThroughSlider(0.4f);
    EXPECT_FLOAT_EQ(custom->horseAudioSourceAnimator->volume(), 0.4f);
    EXPECT_FLOAT_EQ(custom->HorseEffectsAudioSourceVolume->volume(), 0.4f);
    // A mission horse without its sound component: skipped, the ambience still hears it.
    GameObject::destroy(custom);
    // The frame lets the destroyed component go before the slider is moved again.
    runtime.step(1.0f / 60.0f);
    hub->SettingsGamePlay->ChangeValueofSoundThroughSlider(0.1f);
    EXPECT_FLOAT_EQ(hub->HourseAudioSource->volume(), 0.1f);
}

TEST_F(MissionFour, TheMissionHorseRidesBeforeTheArrivalAndIsFreedWhenMountedAfterRidingIn) {
    // No arrival yet: the mission horse can be ridden like any other before the mission area is
    // reached.
    mountTheMissionHorse();
    const glm::vec3 start = area->HorseRigidBody->transform().position();
    ride({0, 0, 1}, 2.0f);
    // Distance in any direction is enough here, since the point is that the horse moves at all.
    EXPECT_GT(glm::distance(area->HorseRigidBody->transform().position(), start), 4.0f) << "it carries its rider";
    // Ridden into the area, it is the arriving horse: the rider gets off and it is held still.
    area->onTriggerEnter(*area->HorseRigidBody->getComponent<engine::Collider>());
    runtime.stepFor(4.5f);
    EXPECT_EQ(dismountPresses, 1);
    EXPECT_TRUE(area->HorseRigidBody->isKinematic);
    mountTheMissionHorse();
    EXPECT_FALSE(area->HorseRigidBody->isKinematic) << "mounted for the ride up";
    // Mounted twice but counted once: the ride before the arrival does not log the event.
    EXPECT_EQ(eventCount("2ndHourseSit"), 1u);
}

TEST_F(MissionFour, TheHorseStaysStillWhileItWaits) {
    const glm::vec3 start = area->HorseRigidBody->transform().position();
    // Twenty idle seconds would reveal slow sliding or sinking, which the 1 mm limit then catches.
    runtime.stepFor(20.0f);
    EXPECT_LT(glm::distance(area->HorseRigidBody->transform().position(), start), 0.001f);
}

// Wherever the horse is when a stage puts it at its point, at its own height, it stands on the
// ground there: where it entered the point's area, or galloping on through the black.
struct PlacementRow {
    const char* name;
    bool finish;             // the finish point, else the hill top
    glm::vec3 fromThePoint;  // where the horse is then, in the point's frame
};

class MissionFourPlacement : public MissionFour, public ::testing::WithParamInterface<PlacementRow> {};

TEST_P(MissionFourPlacement, PutsTheHorseOnTheGroundAtThePoint) {
    const PlacementRow& row = GetParam();
    arriveWith("Animal");
    const engine::Transform& point = (row.finish ? area->MissionFinshPoint : area->HillAreaPoint)->transform();
    // The row's offset is turned with the point, so {0, 0, 45} means 45 units along the point's
    // own forward axis, wherever that faces in the world.
    glm::vec3 at = point.position() + point.rotation() * row.fromThePoint;
    // The start takes the ground height at its own place, because on a slope the point's height
    // would put the horse in the air or under the ground.
    at.y = groundAt(at.x, at.z);
    area->HorseRigidBody->transform().setPosition(at);
    area->HorseRigidBody->setVelocity(glm::vec3(0.0f));
    if (row.finish) {
        later->EndScene();
        // The horse is placed 2.6 s after the finish; the other 2 s let it settle, so one sinking
        // through the ground would be found too low.
        runtime.stepFor(2.6f + 2.0f);
    } else {
        later->ActiveCharacterOnHorse();
        runtime.stepFor(3.0f + 2.0f);
    }
    const glm::vec3 target = point.position();
    const glm::vec3 horse = area->HorseRigidBody->transform().position();
    EXPECT_NEAR(horse.x, target.x, 0.3f);
    EXPECT_NEAR(horse.z, target.z, 0.3f);
    // Compared with the ground below the point and not with the point's own height, which need not
    // lie on the surface.
    EXPECT_NEAR(horse.y, groundAt(target.x, target.z), 0.1f) << "standing on the ground, not through it";
}

// The offsets cover a start near the point and a start far from it. Galloping on for 45 units in
// 2.6 s is about 17 units a second, and the sideways row starts about 41 units away.
INSTANTIATE_TEST_SUITE_P(
    Rows, MissionFourPlacement,
    ::testing::Values(PlacementRow{"HillTopFromItsEdge", false, {7, 0, 7}},  // the low corner of its area
                      PlacementRow{"FinishFromTheHillSide", true, {0, 0, -5}},
                      PlacementRow{"FinishAfterGallopingOn", true, {0, 0, 45}},   // 2.6 s at a sprint
                      PlacementRow{"FinishGallopedOffToTheSide", true, {-40, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
