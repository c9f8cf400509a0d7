// Story mission 3, the horse-drawn buggy, in the game's own gameplay scene: the horse swap behind
// the black screen, the buggy drawn on its hitch, the ending on the result screen, the sound
// setting reaching the buggy horse, and a template that lacks the horse's parts.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/hub/wind_mil_rotation.h"
#include "game/hub/setting_gameplay.h"
#include "game/story/buggy_carriage_mission.h"
#include "packages/character/footsteps.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/trailer_hitch.h"

#include <glm/glm.hpp>

#include <string>

namespace {

using engine::GameObject;
using Modes = ModeSelection::GameModes;
using scenetest::eventCount;
using scenetest::shown;

// Plays the third story mission in the gameplay scene on the runtime's simulated clock and reads
// back what is shown, mounted, held still, worded and counted. A test loads the mission, in most
// cases mounts the scene's horse, and then starts a stage by setting that horse in a trigger or by
// calling the stage method. The delayed steps run only as the clock is stepped, so the sum of the
// steps since the start of a stage decides what may be checked. The hub is the shared state: the
// mission script registers there, and panels, texts and the character are reached through it.
constexpr float kFrame = 1.0f / 60.0f;

class MissionThree : public scenetest::GameplaySceneTest {
protected:
    // Null until loadMission3 has run, so buggyHorse and buggyBody need that call first. It is a
    // plain pointer beside the hub's own reference, and still reads the mission after the hub's
    // reference is reset.
    BuggyCarriageMission* stages = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        // The lessons on foot and in the car were had; the horse lesson is this mission's.
        for (const char* key : {"IsPhoneFistTime", "TutorialChar", "JostickTutEnd", "DragCamera", "EnterFirstTime"}) {
            // SetUp does not load the scene, so these marks are already stored when a test does.
            runtime.prefs().setInt(key, 1);
        }
    }

    void loadMission3() {
        // Missions count from zero, so 2 selects the third. It has to be set before loadGameplay,
        // which starts the scene for the chosen mission.
        PrefManager::MissionIndex = 2;
        loadGameplay(Modes::StoryMode);
        stages = hub->StoryMission3.get();
        ASSERT_NE(stages, nullptr) << "the template's stage script registers as it starts";
        ASSERT_TRUE(hub->Horse);
    }
    // Looked up on the character at each call and dereferenced unchecked, so the scene must be
    // loaded first.
    pkg::horse::HorseRider& rider() { return *hub->Character->getComponent<pkg::horse::HorseRider>(); }
    pkg::horse::Animal* buggyHorse() { return stages->MesheBuggyHorse->getComponent<pkg::horse::Animal>(); }
    // Element 1 is the buggy itself, as the hitch test confirms by comparing it with the trailer's
    // body. A shorter list makes at() throw instead of reading past its end.
    engine::RigidBody& buggyBody() { return *stages->BuggyRigidBodies.at(1); }

    // Walks up to the scene's horse and presses the mount button, as the player does.
    void mountTheSceneHorse() {
        const engine::Transform& horse = hub->Horse->transform();
        // Subtracting right() puts the character 1.3 units to the horse's left, whichever way the
        // horse faces.
        hub->Character->transform().setPosition(horse.position() - horse.right() * 1.3f);
        // The scene gets a moment to notice the character beside the horse before the button is
        // tapped.
        runtime.stepFor(0.3f);
        tap(hub->HorseMount->gameObject());
        runtime.step(kFrame);
        ASSERT_TRUE(rider().isMounted());
        // Being mounted is not enough: the name shows that it is the scene's horse and not another
        // one.
        ASSERT_EQ(rider().horse()->gameObject().name, hub->Horse->name);
    }
    // The ridden horse set down in a stage trigger: the trigger fires at the next physics step.
    void rideInto(const char* trigger) {
        GameObject* target = GameObject::find(trigger);
        ASSERT_NE(target, nullptr) << trigger << " is not on";
        // Needs a mounted rider, because the ridden horse is what gets moved. The trigger must be
        // on as well: the finish is shown at the end of the buggy sequence, so tests let that run
        // out before riding into it.
        engine::Transform& horse = rider().horse()->transform();
        horse.setPosition(target->transform().position() - glm::vec3(0, 1, 0));
        runtime.step(kFrame);
    }
    // A missing canvas reads as off, the same as a disabled one.
    bool canvasOn() const { return hub->CharacUICanvas && hub->CharacUICanvas->enabled(); }
};

TEST_F(MissionThree, TheBuggySequenceSwapsTheHorsesBehindFiveSecondsOfBlackAndMountsTheBuggyHorse) {
    loadMission3();
    EXPECT_TRUE(hub->isInHorseHouseTrigger) << "the mission starts in the horse house";
    ASSERT_TRUE(hub->TerrainObjRef && hub->TerrainObjRef->HorseDoorAnim);
    // The door's animator is off before mounting, which gives the check after mounting something
    // to change from.
    EXPECT_FALSE(hub->TerrainObjRef->HorseDoorAnim->enabled());
    mountTheSceneHorse();
    EXPECT_TRUE(hub->TerrainObjRef->HorseDoorAnim->enabled()) << "mounted in the house, the door opens";
    EXPECT_TRUE(shown(hub->Indicator));
    EXPECT_EQ(hub->ObjText->text, "HITCH THE BUGGY TO THE HORSE");
    // Taken before the trigger so that the later checks compare with it: the same count at 4.05 s,
    // one more at 5.05 s.
    const std::size_t attachedBefore = eventCount("Mission_3_BuggyAttached");
    rideInto("BuggyTrigger");
    EXPECT_TRUE(shown(hub->FadeInPanel));
    EXPECT_FALSE(shown(hub->PasueButton));
    EXPECT_FALSE(canvasOn());
    EXPECT_TRUE(hub->Horse->getComponent<engine::RigidBody>()->isKinematic) << "the scene's horse is held";
    EXPECT_FALSE(shown(GameObject::find("BuggyTrigger"))) << "the trigger counts once";
    EXPECT_TRUE(shown(stages->HorseTrigerrs));
    EXPECT_TRUE(buggyBody().isKinematic);

    // The clock's marks from the trigger: dismount 0.5, swap 3, placed 3.5, mount 3.8, controls
    // 4, the black screen cleared at 5.
    runtime.stepFor(0.45f);
    EXPECT_TRUE(rider().isMounted());
    runtime.stepFor(0.1f);
    EXPECT_FALSE(rider().isMounted()) << "off the scene's horse at 0.5 s";
    EXPECT_EQ(hub->Character->transform().parent(), &stages->transform()) << "the character rides with the mission";
    // The buggy was held when the trigger fired and is let go by the time of the dismount.
    EXPECT_FALSE(buggyBody().isKinematic);

    // The steps add up from the trigger: 0.45 + 0.1 + 2.4 = 2.95, just short of the swap at 3, and
    // the next 0.1 crosses it. Changing one step moves all the checks below it.
    runtime.stepFor(2.4f);  // 2.95 s
    EXPECT_TRUE(shown(hub->Horse));
    EXPECT_FALSE(shown(stages->MesheBuggyHorse));
    runtime.stepFor(0.1f);  // 3.05 s
    EXPECT_FALSE(shown(hub->Horse));
    EXPECT_TRUE(shown(stages->MesheBuggyHorse));
    EXPECT_TRUE(stages->HorseAnimator->enabled());
    EXPECT_TRUE(shown(stages->BuggyHorseAnimSound->gameObject()));
    EXPECT_TRUE(shown(stages->Effets));

    runtime.stepFor(0.5f);  // 3.55 s
    const glm::vec3 spot = stages->CharPosAfterDemountForcefully->transform().position();
    const glm::vec3 at = hub->Character->transform().position();
    // Only the ground position is compared; the height is left free.
    EXPECT_NEAR(at.x, spot.x, 0.05f);
    EXPECT_NEAR(at.z, spot.z, 0.05f);
    // Between the placing at 3.5 s and the mount at 3.8 s the character stands on foot at the
    // spot.
    EXPECT_FALSE(rider().isMounted());

    runtime.stepFor(0.3f);  // 3.85 s
    ASSERT_TRUE(rider().isMounted()) << "the mount press took the buggy horse";
    EXPECT_EQ(rider().horse(), buggyHorse());
    EXPECT_FALSE(canvasOn());
    runtime.stepFor(0.2f);  // 4.05 s
    EXPECT_TRUE(canvasOn());
    EXPECT_TRUE(shown(hub->FadeInPanel));
    // The event belongs to the end of the black screen, not to the mount or to the return of the
    // controls.
    EXPECT_EQ(eventCount("Mission_3_BuggyAttached"), attachedBefore);

    runtime.stepFor(1.0f);  // 5.05 s
    EXPECT_FALSE(shown(hub->FadeInPanel));
    EXPECT_EQ(hub->ObjText->text, "GO TOWARDS THE DUZUZIDOR TO DROP THE LUGGUAGE");
    EXPECT_TRUE(shown(hub->ObjTextParent)) << "the text itself, not only its panel";
    EXPECT_TRUE(shown(hub->objectivePanel));
    EXPECT_TRUE(shown(hub->Indicator));
    EXPECT_TRUE(shown(stages->BuggyMissionFinsh));
    EXPECT_TRUE(shown(stages->BuggyMissionEndPoint));
    EXPECT_TRUE(shown(hub->PasueButton));
    EXPECT_FALSE(shown(hub->HorseJump));
    EXPECT_FALSE(shown(stages->ArrowsFirstHalf));
    EXPECT_TRUE(shown(stages->ArrowsSecondHalf));
    for (const auto& object : stages->GameObjectsForTag) EXPECT_EQ(object->tag, "Animal") << object->name;
    EXPECT_EQ(eventCount("Mission_3_BuggyAttached"), attachedBefore + 1);
}

TEST_F(MissionThree, TheBuggyHorseDrawsTheBuggyOnItsHitchAndItSwingsInBehind) {
    loadMission3();
    mountTheSceneHorse();
    rideInto("BuggyTrigger");
    // Past the 5 s mark, so the controls are back and the stick can steer the horse.
    runtime.stepFor(5.5f);
    ASSERT_EQ(rider().horse(), buggyHorse());
    auto* hitch = stages->MesheBuggyHorse->getComponentInChildren<pkg::vehicle::TrailerHitch>();
    ASSERT_NE(hitch, nullptr);
    auto* trailer = hitch->attachedTrailer();
    ASSERT_NE(trailer, nullptr) << "the buggy is on the hitch";
    EXPECT_EQ(trailer->body(), &buggyBody());

    // Full stick north, then half a turn east, in the camera's frame.
    auto steer = [&](glm::vec3 way) {
        // The stick is read relative to the camera, so the world direction is projected on the
        // camera's flattened axes. With a forward of (0,0,1), north gives Vertical 1 and
        // Horizontal 0; with (1,0,0), Vertical is 0 and the whole push goes to Horizontal.
        // Dropping y before normalizing keeps a tilted camera from weakening the push.
        glm::vec3 forward = engine::Camera::main()->transform().forward(), right = engine::Camera::main()->transform().right();
        forward.y = right.y = 0.0f;
        runtime.input().setAxis("Horizontal", glm::dot(way, glm::normalize(right)));
        runtime.input().setAxis("Vertical", glm::dot(way, glm::normalize(forward)));
    };
    const glm::vec3 buggyStart = buggyBody().transform().position();
    float widestGap = 0.0f;
    auto ride = [&](glm::vec3 way, float seconds) {
        // The direction is worked out afresh every 0.1 s because the camera can turn during the
        // ride.
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            steer(way);
            runtime.stepFor(0.1f);
            // The largest gap is kept, so a short stretch of the joint in mid-turn counts even if
            // it closes again.
            widestGap = std::max(widestGap, glm::distance(hitch->worldPoint(), trailer->worldCouplingPoint()));
        }
    };
    ride({0, 0, 1}, 3.0f);
    const glm::vec3 afterStraight = buggyBody().transform().position();
    EXPECT_GT(afterStraight.z - buggyStart.z, 8.0f) << "drawn north behind the horse";
    // Normalized to about (0.71, 0, 0.71), so that the diagonal push is no longer than a full
    // stick.
    ride(glm::normalize(glm::vec3(1, 0, 1)), 2.0f);
    runtime.input().setAxis("Horizontal", 0.0f);
    runtime.input().setAxis("Vertical", 0.0f);
    // With the stick released, the team gets 3 s to stop before headings, speed and tilt are read.
    runtime.stepFor(3.0f);
    EXPECT_LT(widestGap, 0.5f) << "the ball joint holds the buggy at the horse's rump";
    const glm::vec3 horseHeading = buggyHorse()->transform().forward();
    const glm::vec3 buggyHeading = buggyBody().transform().forward();
    EXPECT_GT(buggyHeading.x, 0.2f) << "the buggy swung round after the horse";
    // For unit headings, 0.8 allows about 37 degrees between horse and buggy.
    EXPECT_GT(glm::dot(horseHeading, buggyHeading), 0.8f) << "and lines up behind it";
    EXPECT_LT(glm::length(buggyBody().velocity()), 0.5f) << "it stopped with the horse";
    EXPECT_GT(buggyBody().transform().up().y, 0.95f) << "upright on its wheels";
}

TEST_F(MissionThree, InTownTheEndCutSceneRunsSixSecondsAfterTwoPointFourOfBlackThenTheResultPanelPays) {
    loadMission3();
    mountTheSceneHorse();
    rideInto("BuggyTrigger");
    runtime.stepFor(5.5f);
    // Read after the buggy sequence, so the difference at the end is what the ending itself paid.
    const int coinsBefore = runtime.prefs().getInt(PrefManager::Coin, 0);
    rideInto("BuggyMissionFinsh");
    runtime.step(kFrame);
    // A second finish while the first is running must neither restart the clock nor complete the
    // mission twice; the marks and event counts below depend on that.
    stages->FinishBuggyMission();  // the buggy, tagged with the horse, following it in
    EXPECT_TRUE(shown(hub->FadeInPanel));
    EXPECT_FALSE(shown(stages->BuggyMissionEndPoint));
    EXPECT_FALSE(shown(hub->Indicator));
    EXPECT_FALSE(shown(hub->objectivePanel));
    EXPECT_FALSE(canvasOn());
    EXPECT_TRUE(stages->BuggyRigidBodies[0]->isKinematic);

    // The two single frames above add about 0.03 s, so this stands near 2.38 s, still before the
    // cut scene at 2.4.
    runtime.stepFor(2.35f);
    EXPECT_FALSE(shown(stages->MissionEndTimeLine));
    runtime.stepFor(0.1f);  // 2.4 s
    EXPECT_TRUE(shown(stages->MissionEndTimeLine));
    EXPECT_FALSE(shown(hub->FadeInPanel));
    EXPECT_FALSE(shown(hub->ThirdPersonCamera));
    EXPECT_FALSE(shown(stages->BuggyProbes));
    EXPECT_TRUE(shown(stages->BuggyProbesAfterMissionEnd));
    EXPECT_FALSE(shown(hub->PasueButton));
    const engine::Transform& horse = stages->MesheBuggyHorse->transform();
    EXPECT_EQ(horse.parent(), nullptr);
    EXPECT_LT(glm::distance(horse.position(), stages->HorsetransformEnd->transform().position()), 0.05f);
    EXPECT_LT(glm::distance(buggyBody().transform().position(), stages->BuggyTransformEnd->transform().position()), 0.3f);

    // The cut scene lasts 6 s, which puts the panel at 2.4 + 6 = 8.4 s; this step ends just before
    // it.
    runtime.stepFor(5.9f);
    EXPECT_FALSE(shown(hub->MissionCompleted_Panel));
    runtime.stepFor(0.1f);  // 8.4 s
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_FALSE(shown(stages->MissionEndTimeLine));
    EXPECT_TRUE(shown(hub->ThirdPersonCamera));
    EXPECT_EQ(eventCount("Mission_3_Completed"), 1u);
    // The stored progress is one more than the mission index: index 2 leaves 3.
    EXPECT_EQ(runtime.prefs().getInt("StoryModeMission", 0), 3);
    // More than 999 above the old balance means a reward of at least 1000 coins.
    EXPECT_GT(runtime.prefs().getInt(PrefManager::Coin, 0), coinsBefore + 999);
    // Ten more seconds would bring out a late second completion from the repeated finish call.
    runtime.stepFor(10.0f);
    EXPECT_EQ(eventCount("Mission_3_Completed"), 1u);
}

TEST_F(MissionThree, RaisedWhileTheCharacterIsOnFootTheBuggySequenceStillSeatsItOnTheBuggyHorse) {
    loadMission3();
    ASSERT_FALSE(rider().isMounted());
    // Called directly, without the trigger or a mounted horse, to show that the sequence does not
    // depend on either.
    stages->ActiveBuggyAndCharcterMount();
    runtime.stepFor(0.6f);
    EXPECT_FALSE(rider().isMounted()) << "the dismount press with nobody seated does nothing";
    EXPECT_EQ(hub->Character->transform().parent(), &stages->transform());
    runtime.stepFor(4.5f);  // 5.1 s
    EXPECT_TRUE(rider().isMounted());
    EXPECT_EQ(rider().horse(), buggyHorse());
    EXPECT_FALSE(shown(hub->FadeInPanel));
    EXPECT_EQ(eventCount("Mission_3_BuggyAttached"), 1u);
    // Warnings may be logged here, errors may not.
    for (const auto& line : runtime.log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(MissionThree, MissionEndFunShowsTheResultPanelAtOnceFromAnyStage) {
    loadMission3();
    stages->MissionEndFun();
    // No time is stepped after the call, so the panel has to appear within the call itself.
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
}

TEST_F(MissionThree, TheSoundSliderReachesTheBuggyHorseInMissionThreeOnly) {
    loadMission3();
    hub->SettingsGamePlay->ChangeValueofSoundThroughSlider(0.3f);
    EXPECT_FLOAT_EQ(stages->BuggyHorseAnimSound->volume(), 0.3f) << "before the buggy horse is shown, too";
    EXPECT_FLOAT_EQ(stages->HorseStepsMangerVol->volume(), 0.3f);
    // This clears the hub's reference while the mission object stays in the scene, so its volume
    // can still be read: it must keep 0.3 and not take 0.7.
    hub->StoryMission3.reset();  // another mission: nothing to reach
    hub->SettingsGamePlay->ChangeValueofSoundThroughSlider(0.7f);
    EXPECT_FLOAT_EQ(stages->BuggyHorseAnimSound->volume(), 0.3f);
}

TEST_F(MissionThree, ATemplateWithoutTheHorsesBodiesOrSoundStillReachesTheResultPanel) {
    loadMission3();
    // A damaged template: the scene's horse has no body, the team no bodies, no sound, no steps.
    hub->Horse = GameObject::create("HorseWithoutBody");
    // A mission script with none of its references filled in. It registers with the hub in the
    // frame that follows, taking the place of the template's own, which is why a step comes before
    // the check.
    auto& bare = GameObject::create("BareBuggyMission").addComponent<BuggyCarriageMission>();
    runtime.step(kFrame);
    ASSERT_EQ(hub->StoryMission3.get(), &bare);
    hub->SettingsGamePlay->ChangeValueofSoundThroughSlider(0.4f);

    bare.ActiveBuggyAndCharcterMount();
    runtime.stepFor(5.1f);
    EXPECT_FALSE(shown(hub->FadeInPanel)) << "the buggy sequence ran to its end";
    EXPECT_EQ(hub->ObjText->text, "GO TOWARDS THE DUZUZIDOR TO DROP THE LUGGUAGE");
    bare.FinishBuggyMission();
    // Just past the 8.4 s at which the ending shows the panel.
    runtime.stepFor(8.5f);
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_EQ(eventCount("Mission_3_Completed"), 1u);
    // A lower bound, so further warnings from the same mission do not fail the test.
    EXPECT_GE(runtime.log().count(engine::LogLevel::Warning, "mission 3:"), 3u) << "each missing part is named";
    for (const auto& line : runtime.log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
