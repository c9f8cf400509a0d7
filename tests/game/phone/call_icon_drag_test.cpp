// Answering the call by dragging its icon: where the icon may go, what an answer switches on and
// off, stores and plays, and that a call is answered once and only while its panel shows.

#include "tests/game/phone/phone_fixture.h"

#include <ostream>
#include <string>

namespace phonetest {
namespace {

struct BoundsCase {
    const char* what;
    float scaleFactor;
    glm::vec2 delta;     // screen pixels
    glm::vec2 expected;  // the icon's local position in the panel afterwards
};
std::ostream& operator<<(std::ostream& os, const BoundsCase& c) { return os << c.what; }

class CallIconBounds : public PhoneCallTest, public ::testing::WithParamInterface<BoundsCase> {};

// The 800 x 300 panel holds a 100 x 100 icon: its centre stays within x +-350, y +-100.
TEST_P(CallIconBounds, StaysInsideItsPanel) {
    const BoundsCase& row = GetParam();
    canvas->setScaleFactor(row.scaleFactor);
    ring();
    dragIcon(row.delta);
    EXPECT_NEAR(icon->transform().localPosition().x, row.expected.x, 1e-3f);
    EXPECT_NEAR(icon->transform().localPosition().y, row.expected.y, 1e-3f);
    EXPECT_EQ(icon->transform().localPosition().z, 0.0f);
    EXPECT_TRUE(drag->answered()) << "wherever it is dropped";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, CallIconBounds,
    ::testing::Values(BoundsCase{"inside the panel it follows the finger", 1.0f, {120, -60}, {120, -60}},
                      BoundsCase{"far right stops at the right edge", 1.0f, {900, 0}, {350, 0}},
                      BoundsCase{"far left stops at the left edge", 1.0f, {-900, 0}, {-350, 0}},
                      BoundsCase{"far up stops at the top", 1.0f, {0, 500}, {0, 100}},
                      BoundsCase{"far down and left stops in the corner", 1.0f, {-900, -500}, {-350, -100}},
                      // At scale 2 a pixel is half a canvas unit.
                      BoundsCase{"scaled canvas halves the movement", 2.0f, {200, 100}, {100, 50}},
                      BoundsCase{"scaled canvas keeps the same bounds", 2.0f, {1600, 0}, {350, 0}},
                      BoundsCase{"a short drag answers too", 1.0f, {12, 0}, {12, 0}}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// Wider than its panel, the icon's bounds cross (lower 50, upper -50): below the lower bound
// still gives the lower bound.
TEST_F(PhoneCallTest, IconWiderThanItsPanelTakesTheLowerBoundFromBelow) {
    icon->setSizeDelta({900.0f, 100.0f});
    ring();
    dragIcon({-20.0f, 0.0f});
    EXPECT_NEAR(icon->transform().localPosition().x, 50.0f, 1e-3f);
}

class CallIconWithout : public PhoneCallTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CallIconWithout, CanvasOrBoundsTheIconStaysPutButTheDragStillAnswers) {
    if (GetParam()) drag->canvas = {};
    else drag->ParentReact = {};
    answer();
    EXPECT_EQ(icon->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(drag->answered());
    EXPECT_TRUE(shown(hub->SplitScreen));
}
INSTANTIATE_TEST_SUITE_P(Missing, CallIconWithout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Canvas" : "BoundsRectangle"; });

TEST_F(PhoneCallTest, ADragOnThePanelBesideTheIconDoesNothing) {
    ring();
    finger.dragFrom(panelRect->screenCenter() + glm::vec2(250.0f, 0.0f), {60.0f, 0.0f});
    EXPECT_EQ(icon->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(drag->answered());
    EXPECT_TRUE(shown(hub->CallPanel));
}

TEST_F(PhoneCallTest, WhileDraggedTheIconIsFadedAndLetsTouchesThrough) {
    ring();
    hub->TutCallImage->setActive(true);
    const glm::vec2 start = icon->screenCenter();
    runtime.input().touchBegin(0, start);
    runtime.step(1.0f / 60.0f);
    runtime.input().touchMove(0, start + glm::vec2(30.0f, 0.0f));
    runtime.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(drag->canvasGroup->alpha(), Call_Icon_Drag::kDraggedAlpha);
    EXPECT_FALSE(drag->canvasGroup->blocksRaycasts);
    EXPECT_FALSE(shown(hub->TutCallImage)) << "the drag hint goes as soon as the drag begins";
    EXPECT_FALSE(drag->answered()) << "only the lift answers";
    runtime.input().touchEnd(0);
    runtime.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(drag->canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(drag->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(drag->answered());
}

// Everything the answer does, in one place.
TEST_F(PhoneCallTest, AnsweringSwitchesTheCallOnForBothCharacters) {
    dialogue->MyDialouges = {{{"hello there"}, {"VoiceA"}, {"hi"}, {""}}};
    answer();

    EXPECT_FALSE(shown(hub->CallPanel));
    EXPECT_TRUE(shown(hub->SplitScreen));
    EXPECT_FALSE(shown(hub->ThirdPersonCamera));
    EXPECT_TRUE(shown(hub->MobileChar));
    EXPECT_TRUE(shown(hub->MissionsVarRef->AiMobilePhone));
    // The player's effects volume is kept for the end of the call; the voices play at full volume.
    EXPECT_FLOAT_EQ(hub->AudioSourceValueBeforeSound, kPlayerVolume);
    EXPECT_FLOAT_EQ(sfx().volume(), 1.0f);
    EXPECT_TRUE(sfx().isPlaying());
    EXPECT_EQ(sfx().clip(), engine::AudioClip::get("clip_VoiceA"));
    // The character is held where it stands, in its talking layer, without its controls.
    EXPECT_EQ(character->getComponent<engine::RigidBody>()->constraints, Call_Icon_Drag::kTalkingConstraints);
    EXPECT_FLOAT_EQ(hub->CharacterAnim->getLayerWeight(hub->CharacterAnim->getLayerIndex("CharacterTalking")), 1.0f);
    EXPECT_FALSE(character->enabled());
    EXPECT_FALSE(character->getComponent<pkg::character::MeleeInput>()->enabled());
    EXPECT_FALSE(character->getComponent<pkg::character::HeadTracking>()->enabled());
    EXPECT_TRUE(drag->IsTalking);
    EXPECT_TRUE(friendAnim->getBool("Talking"));
    EXPECT_FALSE(friendAnim->getBool("TalkingSitting"));
    EXPECT_EQ(dialogue->DialougeTextChar1->text, "H") << "the first line starts typing at once";

    // With the panel gone, the character's talking bool still follows the call each physics step.
    hub->CharacterAnim->setBool("Talking", false);
    runtime.stepFor(0.1f);
    EXPECT_TRUE(hub->CharacterAnim->getBool("Talking"));
}

class FriendTalking : public PhoneCallTest, public ::testing::WithParamInterface<int> {};

TEST_P(FriendTalking, SitsOnlyInTheSecondMission) {
    const int mission = GetParam();
    PrefManager::MissionIndex = mission;
    answer();
    EXPECT_EQ(friendAnim->getBool("TalkingSitting"), mission == 1);
    EXPECT_EQ(friendAnim->getBool("Talking"), mission != 1);
}
INSTANTIATE_TEST_SUITE_P(Missions, FriendTalking, ::testing::Range(0, 4));

TEST_F(PhoneCallTest, ADragWhileTheCallPanelIsHiddenAnswersNothing) {
    // A lift whose press was on the icon, as the event system would send it.
    engine::PointerEventData liftOnIcon;
    liftOnIcon.rawPointerPress = icon->gameObject();
    // The panel shown but its parent hidden counts as hidden too.
    for (const bool panelItself : {true, false}) {
        SCOPED_TRACE(panelItself ? "panel hidden" : "panel's canvas hidden");
        ring();
        (panelItself ? *hub->CallPanel : drag->gameObject()).setActive(false);
        drag->onEndDrag(liftOnIcon);
        EXPECT_FALSE(drag->answered());
        EXPECT_FALSE(shown(hub->SplitScreen));
        EXPECT_FLOAT_EQ(sfx().volume(), kPlayerVolume);
        EXPECT_TRUE(character->enabled());
        (panelItself ? *hub->CallPanel : drag->gameObject()).setActive(true);
    }
    drag->onEndDrag(liftOnIcon);
    EXPECT_TRUE(drag->answered()) << "the same lift with the panel showing answers";
}

TEST_F(PhoneCallTest, ASecondDragEndKeepsThePlayersVolume) {
    answer();
    ASSERT_FLOAT_EQ(hub->AudioSourceValueBeforeSound, kPlayerVolume);
    // The panel shown again (by anything) and dragged again: the answer does not run twice, so the
    // full call volume never overwrites the player's.
    ring();
    dragIcon();
    EXPECT_FLOAT_EQ(hub->AudioSourceValueBeforeSound, kPlayerVolume);
    EXPECT_TRUE(shown(hub->CallPanel)) << "a second answer would have hidden it";
    EXPECT_FLOAT_EQ(drag->canvasGroup->alpha(), 1.0f) << "and a drag after the answer does not fade the icon";
}

TEST_F(PhoneCallTest, WithoutCharacterOrSoundTheAnswerStillShowsTheCall) {
    hub->Character = {};
    hub->CharacterAnim = {};
    hub->HenryAnim = {};
    hub->MissionsVarRef = {};
    GameObject::destroy(&sound->gameObject());
    runtime.step(1.0f / 60.0f);
    answer();
    EXPECT_TRUE(drag->answered());
    EXPECT_TRUE(shown(hub->SplitScreen));
    EXPECT_TRUE(shown(hub->MobileChar));
    EXPECT_FLOAT_EQ(hub->AudioSourceValueBeforeSound, 0.0f) << "no service: nothing to keep";
    runtime.stepFor(0.1f);
}

}  // namespace
}  // namespace phonetest
