// The friend's phone call in the game's own story scene: on a first play it comes at the end of
// the on-foot lesson and is answered with a finger; on a later load it comes 2.5 s after the first
// joystick drag; a player who quit mid-lesson is not left without a call.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/guidance/camera_drag_tut.h"
#include "game/phone/call_icon_drag.h"

namespace {

using scenetest::shown;
using Modes = ModeSelection::GameModes;

class FirstPhoneCallPlay : public scenetest::GameplaySceneTest {
protected:
    void loadStory(int charCont, int phoneDone) {
        PrefManager::MissionIndex = 0;
        runtime.prefs().setInt("ActiveCharCont", charCont);
        runtime.prefs().setInt("IsPhoneFistTime", phoneDone);
        loadGameplay(Modes::StoryMode);
    }
    void dragJoystick() {
        ASSERT_FALSE(hub->JoyStickImage.empty());
        finger.drag(*hub->JoyStickImage[0]->getComponent<engine::RectTransform>(), {60.0f, 40.0f});
    }
    // The camera swipe and the four on-foot buttons, after the joystick drag; the last press is
    // the sprint that asks for the call.
    void playOnFootLesson() {
        auto* look = runtime.world().findObjectOfType<CameraDragTut>();
        ASSERT_NE(look, nullptr);
        for (int i = 0; i < 2; ++i) finger.drag(*look->getComponent<engine::RectTransform>(), {-250.0f, 0.0f});
        runtime.stepFor(0.7f);
        for (const auto& button : {hub->PunchButtonChar, hub->JumpButtonChar, hub->SitButtonChar, hub->SprintButtonChar}) {
            tap(button);
        }
    }
    void answer() {
        auto* icon = hub->CallPanel->getComponentInParent<Call_Icon_Drag>(true);
        ASSERT_NE(icon, nullptr);
        finger.drag(*icon->rectTransform, {90.0f, 0.0f});
    }
    bool characterHeld() const {
        auto* body = hub->Character->getComponent<engine::RigidBody>();
        return body && body->isKinematic && hub->Character->lockMovement;
    }
};

TEST_F(FirstPhoneCallPlay, FirstPlayCallComesAfterTheOnFootLessonAndIsAnsweredByADrag) {
    loadStory(0, 0);
    EXPECT_TRUE(shown(hub->JoyStickTut));
    EXPECT_FALSE(shown(hub->SprintButtonChar)) << "untaught on-foot buttons are hidden";
    dragJoystick();
    EXPECT_FALSE(shown(hub->JoyStickTut));
    EXPECT_TRUE(shown(hub->CharCameraSwipeLeft));
    EXPECT_EQ(Prefs::getInt("JostickTutEnd", 0), 1);
    runtime.stepFor(3.0f);
    EXPECT_FALSE(shown(hub->CallPanel)) << "the drag does not call on a first play";

    playOnFootLesson();
    EXPECT_EQ(Prefs::getInt("TutorialChar", 0), 1);
    runtime.stepFor(1.45f);
    EXPECT_FALSE(shown(hub->CallPanel));
    runtime.stepFor(0.1f);
    ASSERT_TRUE(shown(hub->CallPanel));
    EXPECT_TRUE(shown(hub->TutCallImage));
    EXPECT_EQ(Prefs::getInt("IsPhoneFistTime", 0), 1);
    EXPECT_TRUE(characterHeld());
    EXPECT_FALSE(shown(hub->PasueButton));

    answer();
    EXPECT_FALSE(shown(hub->CallPanel));
    EXPECT_TRUE(shown(hub->SplitScreen));
    ASSERT_TRUE(shown(hub->MobileChar));
    EXPECT_TRUE(hub->MobileChar->transform().isChildOf(hub->Character->transform())) << "the phone is in the player's hand";
    runtime.stepFor(17.2f);
    EXPECT_TRUE(shown(hub->SplitScreen));
    runtime.stepFor(0.2f);
    EXPECT_FALSE(shown(hub->SplitScreen)) << "17.3 s after the answer";
    EXPECT_FALSE(characterHeld());
    EXPECT_TRUE(hub->Character->enabled());
    EXPECT_TRUE(shown(hub->PasueButton));
    EXPECT_TRUE(shown(hub->ObjTextParent));
    EXPECT_FALSE(hub->ObjText->text.empty());

    standByTheCar();
    EXPECT_TRUE(shown(hub->EnterButton)) << "after the first call the car can be entered";
}

TEST_F(FirstPhoneCallPlay, LaterLoadCallComesTwoAndAHalfSecondsAfterTheFirstJoystickDrag) {
    runtime.prefs().setInt("TutorialChar", 1);
    loadStory(1, 1);
    runtime.stepFor(5.0f);
    EXPECT_FALSE(shown(hub->CallPanel)) << "no call before the player moves";
    dragJoystick();  // ten frames: the first move came a sixth of a second before it returns
    runtime.stepFor(2.2f);
    EXPECT_FALSE(shown(hub->CallPanel));
    runtime.stepFor(0.4f);
    ASSERT_TRUE(shown(hub->CallPanel));
    EXPECT_FALSE(shown(hub->TutCallImage)) << "the drag hint is the first call's";
    EXPECT_TRUE(characterHeld());
    answer();
    EXPECT_TRUE(shown(hub->SplitScreen));
    dragJoystick();
    runtime.stepFor(17.5f);
    EXPECT_FALSE(shown(hub->SplitScreen));
    EXPECT_FALSE(shown(hub->CallPanel)) << "one call per scene";
}

TEST_F(FirstPhoneCallPlay, QuitAfterTheSprintHintThenLoadAgainStillGetsTheFirstCall) {
    loadStory(1, 0);  // "ActiveCharCont" stored by the sprint hint, the sprint never pressed
    dragJoystick();
    EXPECT_FALSE(shown(hub->JoyStickTut)) << "the on-foot lesson starts again";
    EXPECT_TRUE(shown(hub->CharCameraSwipeLeft));
    playOnFootLesson();
    runtime.stepFor(1.6f);
    ASSERT_TRUE(shown(hub->CallPanel));
    EXPECT_TRUE(shown(hub->TutCallImage));
    answer();
    EXPECT_EQ(Prefs::getInt("IsPhoneFistTime", 0), 1);
}

}  // namespace
