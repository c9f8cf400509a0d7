// The phone call as the game's own gameplay scene has it: the content's conversation for every
// story mission, its voices in the sound list, and a call answered with a finger in story mode.

#include "content/phone_call.h"
#include "engine/ui/text.h"
#include "game/core/sound_manager.h"
#include "game/core/text_format.h"
#include "game/phone/call_icon_drag.h"
#include "game/phone/text_animation.h"
#include "game/story/h_mission_manger.h"
#include "tests/game/hub/gameplay_scene_fixture.h"

#include <string>
#include <vector>

namespace {

using scenetest::shown;

constexpr int kStoryMissions = 4;
// Counted from the answer, so it limits how long a conversation may run: the first test sums the
// typing time against it and the second steps through it in full.
constexpr float kSplitScreenSeconds = 17.3f;  // the hub closes the split screen this long after the answer

class PhoneCallPlay : public scenetest::GameplaySceneTest {
protected:
    // Searches from the panel upwards, so the component may sit on a parent of the panel. The
    // result can be null and is asserted before use.
    Call_Icon_Drag* icon() const { return hub->CallPanel->getComponentInParent<Call_Icon_Drag>(true); }
    Text_Animation* dialogue() const { return hub->SplitScreen->getComponent<Text_Animation>(); }
};

TEST_F(PhoneCallPlay, EveryMissionHasItsWholeConversationAndItsVoices) {
    loadGameplay(ModeSelection::GameModes::StoryMode);
    const SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    const std::vector<DialougesClass> conversation = content::phoneCallDialogue();
    ASSERT_FALSE(conversation.empty());
    for (int m = 0; m < kStoryMissions; ++m) {
        SCOPED_TRACE("mission index " + std::to_string(m));
        float seconds = 0.0f;
        for (const DialougesClass& e : conversation) {
            // The four lists run in parallel with one element per mission. A wrong size ends the
            // test here, before the [m] lookups below could read past the end of a short list.
            for (const auto* list : {&e.Character1Lines, &e.Character1AudioName, &e.Character2Lines, &e.Character2AudioName}) {
                ASSERT_EQ(list->size(), static_cast<std::size_t>(kStoryMissions)) << "an element for every story mission";
            }
            for (const std::string& voice : {e.Character1AudioName[m], e.Character2AudioName[m]}) {
                const SoundData* data = sound->GetSoundData(voice);
                // A missing entry or clip ends the test here, because the lines after it
                // dereference both.
                ASSERT_NE(data, nullptr) << voice << " is not in the sound list";
                ASSERT_TRUE(data->SoundClips) << voice;
                EXPECT_GT(data->SoundClips->length(), 0.0f) << voice;
            }
            EXPECT_FALSE(e.Character1Lines[m].empty());
            EXPECT_FALSE(e.Character2Lines[m].empty());
            // An entry costs its two pauses plus 0.05 s per code point of both lines. With pauses
            // of 1.9 s and 1 s, lines of 20 and 10 code points take 2.9 + 1.5 = 4.4 s. Counting
            // bytes instead would overstate lines with accented letters.
            seconds += Text_Animation::kPauseAfterFirstLine + Text_Animation::kPauseAfterSecondLine +
                       0.05f * static_cast<float>(Text_Animation::codePoints(e.Character1Lines[m]).size() +
                                                  Text_Animation::codePoints(e.Character2Lines[m]).size());
        }
        EXPECT_LT(seconds, kSplitScreenSeconds) << "the conversation ends before the split screen closes";
    }
}

TEST_F(PhoneCallPlay, AFingerAnswersAndTheFriendsFirstLineIsTyped) {
    // Set before the scene loads, so that loading and answering both see mission 0, the element
    // the [0] lookups below compare with.
    PrefManager::MissionIndex = 0;
    loadGameplay(ModeSelection::GameModes::StoryMode);
    ASSERT_NE(icon(), nullptr);
    ASSERT_NE(dialogue(), nullptr);
    const DialougesClass first = content::phoneCallDialogue().front();
    // The panel has to show before the drag, since a lift while it is hidden answers nothing.
    hub->CallPanel->setActive(true);
    finger.drag(*icon()->rectTransform, {80.0f, 0.0f});

    EXPECT_FALSE(shown(hub->CallPanel));
    EXPECT_TRUE(shown(hub->SplitScreen));
    EXPECT_FALSE(hub->Character->enabled());
    EXPECT_TRUE(shown(hub->MobileChar));
    EXPECT_TRUE(shown(hub->MissionsVarRef->AiMobilePhone));
    const std::string& typed = dialogue()->DialougeTextChar1->text;
    EXPECT_FALSE(typed.empty());
    // Compares just as much of the line as has been typed, so the check does not depend on how
    // many frames the drag took. Cutting by bytes works because upper-casing leaves letters
    // outside ASCII alone.
    EXPECT_EQ(typed, upperCased(first.Character1Lines[0].substr(0, typed.size())));
    const SoundManager* sound = SoundManager::Instance();
    EXPECT_EQ(sound->sfxAudioSource->clip(), sound->GetSoundData(first.Character1AudioName[0])->SoundClips);

    runtime.stepFor(kSplitScreenSeconds);
    // Both texts are cleared once the last entry has run out, so empty texts show that the
    // conversation finished within the time.
    EXPECT_EQ(dialogue()->DialougeTextChar1->text, "");
    EXPECT_EQ(dialogue()->DialougeTextChar2->text, "");
    // Switching the split screen off is what gives the character its controls and camera back and
    // puts its phone away.
    hub->SplitScreen->setActive(false);
    EXPECT_TRUE(hub->Character->enabled());
    EXPECT_TRUE(shown(hub->ThirdPersonCamera));
    EXPECT_FALSE(shown(hub->MobileChar));
}

}  // namespace
