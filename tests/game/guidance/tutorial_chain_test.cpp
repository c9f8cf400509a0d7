// The first play's lessons in the game's own scene: the camera swipe and the on-foot buttons that
// end in the friend's call, and the horse's mount, jump and gallop, pressed with a finger.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/guidance/camera_drag_tut.h"
#include "game/guidance/shooter_ui_ref.h"
#include "game/hub/wind_mil_rotation.h"
#include "game/story/h_mission_manger.h"
#include "game/story/mission_4_trigger.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "packages/indicator/off_screen_indicator.h"

#include <initializer_list>
#include <string>

namespace {

using engine::GameObject;
using scenetest::shown;
using Modes = ModeSelection::GameModes;
using Object = engine::Ref<GameObject>;

// Drives the game's own scene through a finger and reads the outcome from two places: which
// objects are shown and which integer prefs are stored. Flags that decide how a scene starts are
// stored before load; those written after it only steer the steps that follow.
class TutorialChainPlay : public scenetest::GameplaySceneTest {
protected:
    // Both stay null until load finds them, and each load looks them up again, because several
    // tests load a scene once per row.
    ShooterUIRef* refs = nullptr;
    CameraDragTut* look = nullptr;

    // The mission index goes in before the scene loads. It counts from zero, so 2 is mission 3 and
    // 3 is mission 4. A failed ASSERT here returns from this function only, not from the test that
    // called it.
    void load(Modes mode, int mission = 0) {
        PrefManager::MissionIndex = mission;
        loadGameplay(mode);
        refs = runtime.world().findObjectOfType<ShooterUIRef>(true);
        look = runtime.world().findObjectOfType<CameraDragTut>(true);
        ASSERT_NE(refs, nullptr);
        ASSERT_NE(look, nullptr);
        ASSERT_EQ(look->gameObject().name, "LookArea");
    }
    // Writes just the keys listed. Anything else keeps the value it had, including what an earlier
    // row of the same test left behind, so a row must list every flag it relies on.
    void setPrefs(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) runtime.prefs().setInt(key, value);
    }
    // A key that was never stored reads as 0, so an expected 0 covers both "not stored" and
    // "stored as 0".
    int pref(const char* key) { return runtime.prefs().getInt(key, 0); }

    // Uses the first joystick image only, after checking that the list has one to index.
    void dragJoystick() {
        ASSERT_FALSE(hub->JoyStickImage.empty());
        finger.drag(*hub->JoyStickImage[0]->getComponent<engine::RectTransform>(), {60.0f, 40.0f});
    }
    // Drags across the look area's own rectangle. Only the sign of x differs between the tests:
    // -250 and 250 are equal and opposite turns for the camera, while the lesson counts swipes
    // either way.
    void swipe(glm::vec2 delta) { finger.drag(*look->getComponent<engine::RectTransform>(), delta); }
    // What a press does, for a button that is not on screen (out-of-order presses).
    void click(const Object& button) { button->getComponent<engine::Button>()->onClick.invoke(); }

    // Every object listed shown, or every one hidden.
    void expectShown(std::initializer_list<const Object*> objects, bool on, const char* what) {
        // The list holds pointers to the hub's refs, so each ref is read at the time of the call.
        // An unset ref stops the check at once, otherwise a missing object could pass for a hidden
        // one.
        for (const Object* o : objects) {
            ASSERT_TRUE(*o) << what;
            EXPECT_EQ(shown(*o), on) << what << ": " << (*o)->name;
        }
    }

    // From the joystick to the call, checking each hint on the way; a fresh profile's flags are
    // also checked before the step that stores them.
    void playLessonToTheCall(bool fresh) {
        // The starting picture is the same for a fresh profile and for one that quit before the
        // call, even with JostickTutEnd already at 1: the hint is back and the four buttons are
        // hidden again.
        expectShown({&hub->JoyStickTut, &hub->GlowJoyStick}, true, "the joystick hint at load");
        expectShown({&hub->PunchButtonChar, &hub->JumpButtonChar, &hub->SitButtonChar, &hub->SprintButtonChar}, false,
                    "untaught buttons at load");
        dragJoystick();
        expectShown({&hub->JoyStickTut, &hub->GlowJoyStick}, false, "after the joystick drag");
        EXPECT_TRUE(shown(hub->CharCameraSwipeLeft));
        EXPECT_EQ(pref("JostickTutEnd"), 1);

        // The first swipe trades the left hint for the right one, and the second closes the right
        // one and starts the wait for the punch step.
        swipe({-250.0f, 0.0f});
        EXPECT_FALSE(shown(hub->CharCameraSwipeLeft));
        EXPECT_TRUE(shown(hub->CharCameraSwipeRight)) << "the first finished swipe";
        swipe({-250.0f, 0.0f});  // the same way again: direction plays no part
        EXPECT_FALSE(shown(hub->CharCameraSwipeRight));
        EXPECT_FALSE(shown(hub->PunchButtonChar));
        // The two waits bracket the 0.6 s delay: at 0.5 s the button must still be hidden, and at
        // 0.5 + 0.15 = 0.65 s it must be there.
        runtime.stepFor(0.5f);
        EXPECT_FALSE(shown(hub->PunchButtonChar)) << "the punch step comes 0.6 s after the second swipe";
        runtime.stepFor(0.15f);
        expectShown({&hub->PunchButtonChar, &hub->PunchButtonTut, &hub->PunchGlow}, true, "the punch step");
        EXPECT_EQ(pref("DragCamera"), 1);

        // Out of order: nothing moves on.
        click(hub->JumpButtonChar);
        click(hub->SitButtonChar);
        click(hub->SprintButtonChar);
        expectShown({&hub->JumpButtonTut, &hub->SitButtonChar, &hub->SprintButtonChar}, false, "presses before the punch");
        EXPECT_TRUE(shown(hub->PunchButtonTut));

        tap(hub->PunchButtonChar);
        expectShown({&hub->PunchButtonTut, &hub->PunchGlow}, false, "punch done");
        expectShown({&hub->JumpButtonChar, &hub->JumpButtonTut, &hub->JumpGlow}, true, "the jump step");
        // A punch press counts only during the punch step. If it moved the lesson on from any
        // step, this second press would close the jump hint and bring up the crouch button.
        tap(hub->PunchButtonChar);  // again: the step has passed
        EXPECT_TRUE(shown(hub->JumpButtonTut));
        EXPECT_FALSE(shown(hub->SitButtonChar));
        swipe({-250.0f, 0.0f});  // the swipe lesson ends once a scene: its punch step does not come back
        // Longer than the 0.6 s delay, so a punch step scheduled again by that swipe would have
        // shown by now.
        runtime.stepFor(0.7f);
        expectShown({&hub->PunchButtonTut, &hub->PunchGlow}, false, "a swipe after the punch step");

        tap(hub->JumpButtonChar);
        expectShown({&hub->JumpButtonTut, &hub->JumpGlow}, false, "jump done");
        expectShown({&hub->SitButtonChar, &hub->SitButtonTut, &hub->SitGlow}, true, "the crouch step");
        // Only a fresh profile can promise 0 here. A player who quit after the sprint hint comes
        // back with ActiveCharCont already at 1.
        if (fresh) {
            EXPECT_EQ(pref("ActiveCharCont"), 0);
        }

        tap(hub->SitButtonChar);
        expectShown({&hub->SitButtonTut, &hub->SitGlow}, false, "crouch done");
        expectShown({&hub->SprintButtonChar, &hub->SprintButtonTut, &hub->SprintGlow}, true, "the sprint step");
        EXPECT_EQ(pref("ActiveCharCont"), 1);
        // The same holds for TutorialChar, which is already 1 for a player who quit between the
        // sprint press and the call.
        if (fresh) {
            EXPECT_EQ(pref("TutorialChar"), 0);
        }

        tap(hub->SprintButtonChar);
        expectShown({&hub->SprintButtonTut, &hub->SprintGlow}, false, "sprint done");
        EXPECT_EQ(pref("TutorialChar"), 1);
        // Brackets the 1.5 s delay: 1.45 s is too early, and 1.45 + 0.1 = 1.55 s is past it.
        runtime.stepFor(1.45f);
        EXPECT_FALSE(shown(hub->CallPanel)) << "the call comes 1.5 s after the sprint press";
        runtime.stepFor(0.1f);
        EXPECT_TRUE(shown(hub->CallPanel));
        EXPECT_TRUE(shown(hub->TutCallImage));
        // Stored once the call is up, not at the sprint press. Quitting between the two therefore
        // leaves it at 0, and the next load plays the lesson again.
        EXPECT_EQ(pref("IsPhoneFistTime"), 1);
    }

    // --- the horse ---
    GameObject& horse() { return *hub->Horse; }
    pkg::horse::HorseRider* rider() { return hub->Character->getComponent<pkg::horse::HorseRider>(); }
    // Found as the parent of the punch button, so it depends on that button sitting directly under
    // the group; the riding test checks the group's name.
    GameObject* onFootGroup() { return &hub->PunchButtonChar->transform().parent()->gameObject(); }
    // The character put in the horse's mount area, beside its flank.
    void walkToTheHorse() {
        ASSERT_TRUE(hub->Horse);
        const engine::Transform& h = horse().transform();
        // The offset is turned by the horse's rotation, so it stays at the same flank whichever
        // way the horse faces. With no rotation and the horse at (10, 0, 5), the character lands
        // at (8.8, 0.05, 5).
        hub->Character->transform().setPosition(h.position() + h.rotation() * glm::vec3(-1.2f, 0.05f, 0.0f));
        runtime.stepFor(0.3f);
    }
    // Whether mounting is offered is read from the button's image and its interactable flag, not
    // from the active state of its object.
    bool mountButtonShown() {
        auto* image = hub->HorseMount->gameObject().getComponent<engine::Image>();
        return image && image->enabled() && hub->HorseMount->interactable;
    }
    // Brings the character into reach first, since a press with no horse near seats nobody. No
    // time is run after the tap, so callers see what the press itself did.
    void mount() {
        walkToTheHorse();
        ASSERT_TRUE(mountButtonShown()) << "a horse in reach offers the mount button";
        finger.tap(*hub->HorseMount->getComponent<engine::RectTransform>());
        ASSERT_TRUE(rider()->isMounted());
    }
    // Needs a mounted rider. The 0.3 s at the end lets the change settle before callers read the
    // button groups and flags.
    void dismount() {
        finger.tap(*hub->HorseDisMount->getComponent<engine::RectTransform>());
        ASSERT_FALSE(rider()->isMounted());
        runtime.stepFor(0.3f);
    }
};

// --- The on-foot lesson ----------------------------------------------------------------------------

// The on-foot view: behind the character wherever it walks, turned only by a finger on the look
// panel, the lesson's hints over it included, so a swipe one way and back leaves it as it was.
TEST_F(TutorialChainPlay, TheOnFootCameraFollowsTheCharacterAndTurnsOnlyWithASwipe) {
    // With these two flags stored the lesson and the call are behind the player, so the test meets
    // the plain on-foot view.
    setPrefs({{"TutorialChar", 1}, {"IsPhoneFistTime", 1}});
    load(Modes::StoryMode);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The offset is taken on the ground plane and leaves height out: a camera at (0, 3, -4) and a
    // character at the origin give (0, 4).
    auto cameraToCharacter = [&] {
        const glm::vec3 d = hub->Character->transform().position() - camera->transform().position();
        return glm::vec2(d.x, d.z);
    };
    const glm::vec2 before = cameraToCharacter();

    // A camera left behind would change the offset by (20, 10), about 22 units, far beyond the
    // 0.05 allowed, so the check passes only if the camera came along.
    hub->Character->transform().setPosition(hub->Character->transform().position() + glm::vec3(20.0f, 0.0f, 10.0f));
    runtime.stepFor(2.0f);
    EXPECT_NEAR(glm::length(cameraToCharacter() - before), 0.0f, 0.05f) << "the camera kept its place behind";

    hub->CharCameraSwipeLeft->setActive(true);  // a hint over the panel takes no touch
    swipe({-250.0f, 0.0f});
    runtime.stepFor(0.5f);
    const glm::vec2 turned = cameraToCharacter();
    // The two checks together describe a turn. Going from (0, 4) to (4, 0) changes the offset by
    // about 5.7 while its length stays 4; a camera sliding away would fail the second check.
    EXPECT_GT(glm::length(turned - before), 1.0f) << "the swipe turned the camera";
    EXPECT_NEAR(glm::length(turned), glm::length(before), 0.05f) << "round the character, at its distance";

    swipe({250.0f, 0.0f});
    runtime.stepFor(0.5f);
    EXPECT_NEAR(glm::length(cameraToCharacter() - before), 0.0f, 0.05f) << "the swipe back undid it";
}

// No flags are stored beforehand, which is what allows the checks for 0 just before the crouch and
// sprint presses.
TEST_F(TutorialChainPlay, FreshProfilePlaysTheSwipeAndTheOnFootButtonsToTheFirstCall) {
    load(Modes::StoryMode);
    playLessonToTheCall(true);
}

// Each row a player who quit part-way before the call: the next load plays the lesson again from
// the joystick, and it still ends in the call.
TEST_F(TutorialChainPlay, QuittingBeforeTheCallNeverLeavesTheLessonStuck) {
    const struct {
        int dragCamera, charCont, tutorialChar;
        const char* row;
    } rows[] = {
        {1, 0, 0, "quit after the swipe: the punch step stored"},
        {1, 1, 0, "quit after the sprint hint"},
        {1, 1, 1, "quit within 1.5 s of the sprint press"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        // The row before ended in the call, which stored 1 here. Without the reset the next row
        // would load as a player already taught, and no lesson would start.
        runtime.prefs().setInt("IsPhoneFistTime", 0);
        setPrefs({{"JostickTutEnd", 1},
                  {"DragCamera", row.dragCamera},
                  {"ActiveCharCont", row.charCont},
                  {"TutorialChar", row.tutorialChar}});
        load(Modes::StoryMode);
        playLessonToTheCall(false);
    }
}

TEST_F(TutorialChainPlay, AfterTheCallASwipeOnlyHidesTheSwipeLeftHint) {
    setPrefs({{"JostickTutEnd", 1}, {"DragCamera", 1}, {"IsPhoneFistTime", 1}, {"ActiveCharCont", 1}, {"TutorialChar", 1}});
    load(Modes::StoryMode);
    EXPECT_TRUE(shown(hub->PunchButtonChar)) << "a taught profile keeps its buttons";
    // The hint is raised by hand so that the swipe has something to hide, and the punch hint is
    // lowered so that its appearing later could only come from a swipe.
    hub->CharCameraSwipeLeft->setActive(true);
    hub->PunchButtonTut->setActive(false);
    swipe({200.0f, 0.0f});
    EXPECT_FALSE(shown(hub->CharCameraSwipeLeft));
    // The second swipe is the one that leads to the punch step during the lesson; the 1 s wait
    // then outlasts its 0.6 s delay.
    swipe({200.0f, 0.0f});
    runtime.stepFor(1.0f);
    EXPECT_FALSE(shown(hub->CharCameraSwipeRight));
    EXPECT_FALSE(shown(hub->PunchButtonTut));
    EXPECT_FALSE(shown(hub->PunchGlow));
}

TEST_F(TutorialChainPlay, OpenWorldSprintPressCallsNobody) {
    load(Modes::OpenWorldMode);
    ASSERT_EQ(pref("IsPhoneFistTime"), 0);
    tap(hub->PunchButtonChar);
    tap(hub->JumpButtonChar);
    tap(hub->SitButtonChar);
    ASSERT_TRUE(shown(hub->SprintButtonTut)) << "the on-foot steps need only the call not to have come";
    tap(hub->SprintButtonChar);
    // Past the 1.5 s after which story mode would bring the call.
    runtime.stepFor(2.0f);
    EXPECT_FALSE(shown(hub->CallPanel));
    EXPECT_EQ(pref("IsPhoneFistTime"), 0);
    EXPECT_EQ(pref("TutorialChar"), 0);
    EXPECT_FALSE(shown(hub->SprintButtonTut)) << "the hint goes with the press, though no call follows";
    EXPECT_FALSE(shown(hub->SprintGlow));
    EXPECT_TRUE(shown(hub->SprintButtonChar));
}

// --- The horse ------------------------------------------------------------------------------------

TEST_F(TutorialChainPlay, ReachingAHorseMarksTheMountStepInEveryModeOnlyBeforeTheFirstMount) {
    const struct {
        Modes mode;
        int triggerFirst, mountTutAfter;
        const char* row;
    } rows[] = {
        {Modes::StoryMode, 0, 1, "story, never mounted"},
        {Modes::OpenWorldMode, 0, 1, "open world, never mounted"},
        {Modes::StoryMode, 1, 0, "mounted before: left as it was"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        // HorseMountTut is put back to 0 each time because the rows that mark the step leave it at
        // 1. In the last row HorseTriggerFirst at 1 keeps it at 0 even though the mount button is
        // offered.
        setPrefs({{"HorseTriggerFirst", row.triggerFirst}, {"HorseMountTut", 0}, {"TutorialChar", 1}, {"IsPhoneFistTime", 1}});
        load(row.mode);
        EXPECT_EQ(pref("HorseMountTut"), 0) << "not before the horse is reached";
        walkToTheHorse();
        EXPECT_TRUE(mountButtonShown());
        EXPECT_EQ(pref("HorseMountTut"), row.mountTutAfter);
    }
}

TEST_F(TutorialChainPlay, RidingSwapsTheOnFootButtonsForTheHorsesAndBack) {
    // HorseTut at 1 marks the horse lesson as over, so mounting leaves the jump button visible; on
    // a first story ride it would be hidden.
    setPrefs({{"TutorialChar", 1}, {"IsPhoneFistTime", 1}, {"HorseTut", 1}});
    load(Modes::StoryMode);
    GameObject* onFoot = onFootGroup();
    GameObject* riding = &hub->HorseJump->transform().parent()->gameObject();
    ASSERT_EQ(onFoot->name, "OnFootControls");
    ASSERT_EQ(riding->name, "HorseControls");
    EXPECT_FALSE(mountButtonShown()) << "no horse in reach";
    finger.tap(*hub->HorseMount->getComponent<engine::RectTransform>());
    EXPECT_FALSE(rider()->isMounted());
    EXPECT_EQ(pref("HorseTriggerFirst"), 0) << "a press that seats nobody is no mount";

    mount();
    // activeSelf is read here because the swap is made on the groups themselves, and their buttons
    // appear and vanish with them.
    EXPECT_FALSE(onFoot->activeSelf());
    EXPECT_TRUE(riding->activeSelf());
    EXPECT_TRUE(shown(hub->HorseJump));
    dismount();
    EXPECT_TRUE(onFoot->activeSelf());
    EXPECT_FALSE(riding->activeSelf());
    EXPECT_TRUE(shown(hub->PunchButtonChar));
}

TEST_F(TutorialChainPlay, FirstStoryMountStoresTheHorseStepsAndHidesWhatComesLater) {
    setPrefs({{"TutorialChar", 1}, {"IsPhoneFistTime", 1}});
    load(Modes::StoryMode);
    // The hint must be absent beforehand, or its showing after the mount would prove nothing.
    ASSERT_FALSE(shown(hub->JoyStickTut));
    hub->MountTut->setActive(true);
    hub->MountGlow->setActive(true);
    mount();
    EXPECT_EQ(pref("HorseTriggerFirst"), 1);
    // Reaching the horse stores 1 and mounting raises it to 2.
    EXPECT_EQ(pref("HorseMountTut"), 2);
    EXPECT_EQ(pref("HorseJumpOnce"), 1);
    EXPECT_EQ(pref("HorseJump"), 1) << "the jump hint shows on leaving the horse house";
    EXPECT_EQ(pref("JoyStickHorse"), 1);
    expectShown({&hub->MountTut, &hub->MountGlow}, false, "the mount hint");
    expectShown({&hub->HorseJump, &refs->HorseSprint}, false, "horse lesson not played: its buttons wait for their hints");
    expectShown({&hub->JoyStickTut, &hub->GlowJoyStick}, true, "the joystick hint, once");
    EXPECT_EQ(pref("HorseTut"), 0);

    dismount();
    EXPECT_EQ(pref("HorseTut"), 1) << "dismounting before the gallop ends the lesson too";
    hub->JoyStickTut->setActive(false);
    hub->GlowJoyStick->setActive(false);
    // A value the first mount does not write: if the second mount stored the jump step again, this
    // 2 would fall back to 1.
    runtime.prefs().setInt("HorseJump", 2);
    hub->HorseJump->setActive(true);  // as their hints bring them back
    refs->HorseSprint->setActive(true);
    mount();
    EXPECT_EQ(pref("HorseJump"), 2) << "only the first mount stores the jump step";
    expectShown({&hub->HorseJump, &refs->HorseSprint}, true, "after the lesson a mount leaves the buttons");
    EXPECT_FALSE(shown(hub->JoyStickTut)) << "the joystick hint came with the first mount only";
}

// The horse house counts the horse, not its seated rider: the jump hint waits until the player
// has ridden out.
TEST_F(TutorialChainPlay, TheJumpHintComesAsTheRiddenHorseLeavesTheHorseHouse) {
    setPrefs({{"TutorialChar", 1}, {"IsPhoneFistTime", 1}});
    load(Modes::StoryMode, 2);
    ASSERT_TRUE(hub->isInHorseHouseTrigger) << "mission 3 starts with the horse in its house";
    mount();
    runtime.stepFor(0.5f);
    EXPECT_TRUE(hub->isInHorseHouseTrigger);
    expectShown({&hub->HorseJumpTut, &hub->HorseJumpGlow, &hub->HorseJump}, false, "still in the house");

    // The horse is moved, not the character, because the house follows the horse; the 0.3 s after
    // it gives the house time to notice.
    rider()->horse()->transform().setPosition({-60.0f, 0.0f, -20.0f});  // out of the north door
    runtime.stepFor(0.3f);
    EXPECT_FALSE(hub->isInHorseHouseTrigger);
    expectShown({&hub->HorseJumpTut, &hub->HorseJumpGlow, &hub->HorseJump}, true, "out of the house");
}

TEST_F(TutorialChainPlay, StoryHorseJumpLeadsToTheGallopHintUntilTheGallopIsPressed) {
    // HorseTut at 1 keeps the jump button on screen after mounting, so a finger can press it; the
    // gallop button is then hidden by hand.
    setPrefs({{"TutorialChar", 1}, {"IsPhoneFistTime", 1}, {"HorseTut", 1}, {"HorseJumpOnce", 1}});
    load(Modes::StoryMode);
    mount();
    refs->HorseSprint->setActive(false);  // as a first ride leaves it
    hub->HorseJumpTut->setActive(true);
    hub->HorseJumpGlow->setActive(true);
    tap(hub->HorseJump);
    EXPECT_EQ(pref("HorseJump"), 2);
    expectShown({&hub->HorseJumpTut, &hub->HorseJumpGlow}, false, "the jump hint");
    // Brackets the 2 s delay: nothing at 1.9 s, and the hint present at 1.9 + 0.2 = 2.1 s.
    runtime.stepFor(1.9f);
    EXPECT_FALSE(shown(refs->HorseSprint)) << "the gallop hint comes 2 s after the jump";
    runtime.stepFor(0.2f);
    expectShown({&refs->HorseSprint, &refs->HorseSprintTuT, &refs->HorseSprintGlow}, true, "the gallop hint");

    tap(refs->HorseSprint);
    EXPECT_EQ(pref("HorseSprintTut"), 1);
    EXPECT_EQ(pref("HorseTut"), 1);
    expectShown({&refs->HorseSprintTuT, &refs->HorseSprintGlow}, false, "gallop done");

    // Set back to 1 so that the second press can be seen storing 2 again. The 2.5 s wait then
    // outlasts the hint's delay, and the stored gallop keeps the hint away.
    runtime.prefs().setInt("HorseJump", 1);
    tap(hub->HorseJump);
    EXPECT_EQ(pref("HorseJump"), 2) << "every jump press";
    runtime.stepFor(2.5f);
    expectShown({&refs->HorseSprintTuT, &refs->HorseSprintGlow}, false, "no gallop hint once galloped");
}

TEST_F(TutorialChainPlay, OpenWorldRidingTeachesNothing) {
    load(Modes::OpenWorldMode);
    runtime.prefs().setInt("HorseTriggerFirst", 1);  // keeps the mount area's own mark out of the way
    // Starts at the value that reaching a horse stores, so a mount that advanced the lesson would
    // show as 2.
    runtime.prefs().setInt("HorseMountTut", 1);
    mount();
    for (const char* key : {"HorseJumpOnce", "HorseJump", "JoyStickHorse", "HorseTut", "HorseSprintTut"}) {
        EXPECT_EQ(pref(key), 0) << key;
    }
    EXPECT_EQ(pref("HorseMountTut"), 1);
    EXPECT_FALSE(shown(hub->JoyStickTut));
    expectShown({&hub->HorseJump, &refs->HorseSprint}, true, "nothing hidden for a lesson");
    tap(hub->HorseJump);
    runtime.stepFor(2.5f);
    EXPECT_EQ(pref("HorseJump"), 0);
    expectShown({&refs->HorseSprintTuT, &refs->HorseSprintGlow}, false, "no gallop hint");
    tap(refs->HorseSprint);
    EXPECT_EQ(pref("HorseSprintTut"), 0);
    dismount();
    EXPECT_EQ(pref("HorseTut"), 0);
}

// Story mission 3 starts in the horse house: mounting there shows the way out to the buggy again.
TEST_F(TutorialChainPlay, MountingInTheHorseHouseOfMissionThreeShowsTheWayAndTheObjective) {
    setPrefs({{"TutorialChar", 1}, {"IsPhoneFistTime", 1}, {"HorseTriggerFirst", 1}});
    load(Modes::StoryMode, 2);
    HMissionManger* mission = hub->MissionsVarRef.get();
    ASSERT_NE(mission, nullptr);
    ASSERT_TRUE(hub->TerrainObjRef);
    GameObject& doorObject = GameObject::create("HorseHouseDoor");
    auto& door = doorObject.addComponent<engine::Animator>(std::make_shared<engine::AnimatorController>());
    // Starts switched off, so finding it enabled later can only be the work of the call under
    // test.
    door.setEnabled(false);
    hub->TerrainObjRef->HorseDoorAnim = door;

    for (bool inHouse : {false, true}) {
        SCOPED_TRACE(inHouse ? "in the horse house" : "outside it");
        // Each pass first puts everything observed into the state opposite to what the horse house
        // should produce. Outside the house nothing may change; inside, every item must flip, the
        // car's particles going off while the rest comes on.
        hub->isInHorseHouseTrigger = inHouse;
        hub->Indicator->setActive(false);
        mission->IndicatorAtCarIn->setActive(false);
        mission->CarPartcile->setActive(true);
        hub->objectivePanel->setActive(false);
        hub->ObjTextParent->setActive(false);
        hub->ObjText->text = "";
        // Called directly, so the house flag set by hand above is what it reads, with no ride
        // needed to get there.
        refs->DeactiveMountTut();
        EXPECT_EQ(shown(hub->Indicator), inHouse);
        EXPECT_EQ(mission->IndicatorAtCarIn->activeSelf(), inHouse);
        EXPECT_EQ(mission->CarPartcile->activeSelf(), !inHouse);
        EXPECT_EQ(door.enabled(), inHouse);
        EXPECT_EQ(shown(hub->objectivePanel), inHouse);
        EXPECT_EQ(shown(hub->ObjTextParent), inHouse);
        EXPECT_EQ(hub->ObjText->text, inHouse ? "HITCH THE BUGGY TO THE HORSE" : "");
    }
    // Counted from the last pass, the one in the house: the text is still up at 4.9 s and gone by
    // 5.1 s.
    runtime.stepFor(4.9f);
    EXPECT_TRUE(shown(hub->ObjTextParent));
    runtime.stepFor(0.2f);
    EXPECT_FALSE(shown(hub->ObjTextParent)) << "the objective shows for 5 s";

    // No door in the scene: the rest still happens.
    hub->TerrainObjRef->HorseDoorAnim.reset();
    // The pass in the house left the indicator shown, so it is hidden again before checking that
    // it comes back without a door.
    hub->Indicator->setActive(false);
    refs->DeactiveMountTut();
    EXPECT_TRUE(shown(hub->Indicator));
}

TEST_F(TutorialChainPlay, MountingTheMissionHorseOfMissionFourStartsTheRideToTheHill) {
    setPrefs({{"TutorialChar", 1}, {"IsPhoneFistTime", 1}, {"HorseTriggerFirst", 1}});
    load(Modes::StoryMode, 3);
    ASSERT_TRUE(hub->Horse);
    auto* missionHorse = hub->Horse->getComponent<pkg::horse::Animal>();
    ASSERT_NE(missionHorse, nullptr);
    GameObject& areaObject = GameObject::create("StoryModeMission4HorseArea");
    auto& area = areaObject.addComponent<Mission_4_Trigger>();
    area.HillAreaText = "Ride up the hill";
    area.HillAreaPoint = GameObject::create("HillAreaPoint");
    area.HillAreaPoint->setActive(false);
    area.HorseRigidBody = hub->Horse->getComponent<engine::RigidBody>();
    hub->StoryModeMission4HorseArea = area;

    area.IsHorseActiveMission = false;
    // Sprinting serves as the trace of a switch off and on: enabled reads true before and after,
    // but the sprint is lost on the way.
    missionHorse->setSprinting(true);
    refs->DeactiveMountTut();
    EXPECT_FALSE(area.HillAreaPoint->activeSelf()) << "not at the mission horse";
    EXPECT_TRUE(missionHorse->isSprinting());

    area.IsHorseActiveMission = true;
    refs->DeactiveMountTut();
    EXPECT_TRUE(area.HillAreaPoint->activeSelf());
    EXPECT_EQ(hub->ObjText->text, "Ride up the hill");
    EXPECT_FALSE(missionHorse->isSprinting()) << "the mission horse was switched off";
    EXPECT_TRUE(missionHorse->enabled()) << "and on again";
}

TEST_F(TutorialChainPlay, MountingInMissionFourPointsTheIndicatorThroughTheOnFootCamera) {
    setPrefs({{"TutorialChar", 1}, {"IsPhoneFistTime", 1}, {"HorseTriggerFirst", 1}});
    load(Modes::StoryMode, 3);
    auto* indicator = hub->Indicator->getComponent<pkg::indicator::OffScreenIndicator>();
    ASSERT_NE(indicator, nullptr);
    engine::Camera* onFootCamera = hub->ThirdPersonCamera->getComponentInChildren<engine::Camera>(true);
    ASSERT_NE(onFootCamera, nullptr);
    GameObject& otherObject = GameObject::create("OtherCamera");
    auto& other = otherObject.addComponent<engine::Camera>();

    for (bool indicatorShown : {false, true}) {
        SCOPED_TRACE(indicatorShown ? "indicator shown" : "indicator hidden");
        // Put back to the other camera on each pass, so the shown case has a real change to make
        // and the hidden case can prove that the camera was left alone.
        indicator->setCamera(&other);
        hub->Indicator->setActive(indicatorShown);
        refs->DeactiveMountTut();
        EXPECT_EQ(indicator->camera.get(), indicatorShown ? onFootCamera : &other);
    }
}

}  // namespace
