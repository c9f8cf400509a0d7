// The typed dialogue on the runtime's clock: its timing, one UTF-8 code point at a time in upper
// case, the entries in order, a missing element as an empty silent line, and what switching it off
// and on again does.

#include "tests/game/phone/phone_fixture.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace phonetest {
namespace {

constexpr float kStep = 0.01f;  // s; divides every wait of the dialogue

class DialogueTest : public PhoneCallTest {
protected:
    double now = 0.0;  // seconds since the split screen came up

    void show() {
        hub->SplitScreen->setActive(true);
        now = 0.0;
    }
    // Steps to `seconds` after the split screen came up.
    void at(double seconds) {
        const long frames = std::lround((seconds - now) / kStep);
        for (long i = 0; i < frames; ++i) runtime.step(kStep);
        now = seconds;
    }
    const std::string& first() const { return dialogue->DialougeTextChar1->text; }
    const std::string& second() const { return dialogue->DialougeTextChar2->text; }
    static DialougesClass entry(std::string a, std::string b, std::string voiceA = "", std::string voiceB = "") {
        return {{a}, {voiceA}, {b}, {voiceB}};
    }
};

// 20 characters at 0.05 s take 1 s; 1.9 s pause; 10 characters take 0.5 s; 1 s pause.
TEST_F(DialogueTest, LinesTypeAtTheTypingSpeedWithThePausesBetween) {
    dialogue->MyDialouges = {entry("abcdefghijklmnopqrst", "0123456789"), entry("next", "last")};
    dialogue->DialougeTextChar2->text = "EARLIER LINE";
    show();
    EXPECT_EQ(first(), "A");
    at(0.50);
    EXPECT_EQ(first(), "ABCDEFGHIJK");
    at(0.95);
    EXPECT_EQ(first(), "ABCDEFGHIJKLMNOPQRST");
    at(2.89);
    EXPECT_EQ(second(), "EARLIER LINE") << "the other speaker's text stays until that speaker's next line";
    at(2.90);
    EXPECT_EQ(second(), "0");
    EXPECT_EQ(first(), "ABCDEFGHIJKLMNOPQRST");
    at(3.35);
    EXPECT_EQ(second(), "0123456789");
    at(4.39);
    EXPECT_EQ(dialogue->currentEntry(), 0);
    at(4.40);
    EXPECT_EQ(dialogue->currentEntry(), 1);
    EXPECT_EQ(first(), "N");
}

TEST_F(DialogueTest, TypingRunsInScaledTime) {
    dialogue->MyDialouges = {entry("abcdef", "x")};
    show();
    runtime.time().setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) runtime.step(kStep);
    EXPECT_EQ(first(), "A") << "a paused game types nothing";
    runtime.time().setTimeScale(1.0f);
    at(0.25);
    EXPECT_EQ(first(), "ABCDEF");
}

TEST_F(DialogueTest, EntriesPlayOnceInOrderThenBothTextsClear) {
    dialogue->MyDialouges = {entry("a", "b"), entry("c", "d"), entry("e", "f")};
    show();
    // Each entry: 0.05 + 1.9 + 0.05 + 1 = 3 s.
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        at(3.0 * i + 0.01);
        heard.push_back(first());
        at(3.0 * i + 1.96);
        heard.push_back(second());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    at(8.99);
    EXPECT_EQ(first(), "E");
    at(9.0);
    EXPECT_EQ(first(), "");
    EXPECT_EQ(second(), "");
    at(20.0);
    EXPECT_EQ(first(), "") << "nothing plays twice";
}

struct TypingCase {
    const char* what;
    std::string line;
    std::vector<std::string> shown;  // the text after each typing step
};
std::ostream& operator<<(std::ostream& os, const TypingCase& c) { return os << c.what; }

class Typing : public DialogueTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, OneCodePointPerStepInUpperCase) {
    const TypingCase& row = GetParam();
    dialogue->MyDialouges = {entry(row.line, "")};
    show();
    for (std::size_t i = 0; i < row.shown.size(); ++i) {
        at(0.05 * static_cast<double>(i) + 0.01);
        EXPECT_EQ(first(), row.shown[i]) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Typing,
    ::testing::Values(TypingCase{"lower case comes out upper case", "Go now", {"G", "GO", "GO ", "GO N", "GO NO", "GO NOW"}},
                      // Letters outside ASCII keep their case: upper-casing is locale-independent.
                      TypingCase{"two-byte letters are one step each", "h\xC3\xA9!", {"H", "H\xC3\xA9", "H\xC3\xA9!"}},
                      TypingCase{"three- and four-byte code points too",
                                 "\xE6\x97\xA5\xF0\x9F\x98\x80" "a",
                                 {"\xE6\x97\xA5", "\xE6\x97\xA5\xF0\x9F\x98\x80", "\xE6\x97\xA5\xF0\x9F\x98\x80"
                                                                                  "A"}},
                      TypingCase{"a stray byte is a step of its own", "a\xFF" "b", {"A", "A\xFF", "A\xFF" "B"}}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(TextAnimationCodePoints, CutsUtf8IntoCodePoints) {
    const struct {
        std::string text;
        std::size_t pieces;
    } rows[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1},                 // a two-byte letter
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2},  // two three-byte letters
        {"\xF0\x9F\x98\x80", 1},         // a four-byte symbol
        {"\xC3", 1},                     // cut short: the lone lead byte
        {"\xE6\x97", 2},                 // cut short: each byte on its own
        {"\xFF\xFE", 2},                 // never valid
        {"\xC0\xAF", 2},                 // an overlong form
    };
    for (const auto& row : rows) {
        const auto pieces = Text_Animation::codePoints(row.text);
        EXPECT_EQ(pieces.size(), row.pieces) << row.text;
        std::string joined;
        for (auto p : pieces) joined += p;
        EXPECT_EQ(joined, row.text) << "nothing lost or added";
    }
}

// An entry written for fewer missions than the one playing, or a damaged mission index: that
// speaker's line is empty and silent, and the rest of the conversation goes on.
struct MissingCase {
    const char* what;
    int missionIndex;
};
std::ostream& operator<<(std::ostream& os, const MissingCase& c) { return os << c.what; }

class MissingElement : public DialogueTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingElement, IsAnEmptySilentLine) {
    PrefManager::MissionIndex = GetParam().missionIndex;
    // Only mission 0 has a first-speaker line and voice; every mission has the second speaker's.
    dialogue->MyDialouges = {{{"only mission one"}, {"VoiceA"}, {"b", "b", "b", "b"}, {"VoiceB", "VoiceB", "VoiceB", "VoiceB"}}};
    dialogue->DialougeTextChar1->text = "OLD";
    show();
    EXPECT_EQ(first(), "") << "cleared as the line begins";
    EXPECT_FALSE(sfx().isPlaying());
    at(1.89);
    EXPECT_EQ(second(), "") << "the empty line takes no time, the pause still 1.9 s";
    EXPECT_FALSE(sfx().isPlaying());
    const bool validMission = GetParam().missionIndex >= 0 && GetParam().missionIndex < 4;
    at(1.90);
    EXPECT_EQ(second(), validMission ? "B" : "");
    EXPECT_EQ(sfx().isPlaying(), validMission);
}

INSTANTIATE_TEST_SUITE_P(Rows, MissingElement,
                         ::testing::Values(MissingCase{"a later mission than the data has", 2},
                                           MissingCase{"a negative mission index", -1},
                                           MissingCase{"a mission index past the last", 7}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(DialogueTest, VoicesPlayOnTheEffectsSourceAsTheirLineStarts) {
    dialogue->MyDialouges = {entry("ab", "cd", "VoiceA", "NotInTheList")};
    show();
    EXPECT_EQ(sfx().clip(), engine::AudioClip::get("clip_VoiceA"));
    EXPECT_TRUE(sfx().isPlaying());
    sfx().stop();
    at(2.0);
    EXPECT_EQ(second(), "C") << "a voice missing from the sound list leaves the line silent";
    EXPECT_FALSE(sfx().isPlaying());
}

TEST_F(DialogueTest, AnEmptyConversationLeavesTheTextsAsTheyAre) {
    dialogue->DialougeTextChar1->text = "KEPT";
    show();
    at(1.0);
    EXPECT_EQ(first(), "KEPT");
}

// The split screen closing mid-line (its timed end comes while the friend still talks) stops the
// typing and gives the character back at that moment; opened again, it goes on from that entry.
TEST_F(DialogueTest, SwitchingOffStopsTheTypingAndGivesTheCharacterBack) {
    dialogue->MyDialouges = {entry("first entry", "reply"), entry("second entry", "again")};
    answer();
    now = 0.0;
    at(4.0);  // entry 0 took 0.55 + 1.9 + 0.25 + 1 s: the second entry's first line is being typed
    ASSERT_EQ(dialogue->currentEntry(), 1);
    runtime.stepFor(0.1f);
    ASSERT_TRUE(hub->CharacterAnim->getBool("Talking"));
    const std::string partial = first();
    ASSERT_FALSE(partial.empty());

    hub->SplitScreen->setActive(false);
    EXPECT_TRUE(character->enabled());
    EXPECT_TRUE(character->getComponent<pkg::character::MeleeInput>()->enabled());
    EXPECT_TRUE(character->getComponent<pkg::character::HeadTracking>()->enabled());
    EXPECT_TRUE(shown(hub->ThirdPersonCamera));
    EXPECT_FALSE(shown(hub->MobileChar));
    EXPECT_FALSE(shown(hub->MissionsVarRef->AiMobilePhone));
    EXPECT_FALSE(drag->IsTalking);
    runtime.stepFor(0.1f);
    EXPECT_FALSE(hub->CharacterAnim->getBool("Talking")) << "the talking bool follows the end of the call";
    runtime.stepFor(2.0f);
    EXPECT_EQ(first(), partial) << "the typing stopped where it was";
    // Left as they are: the layer weight, the friend's bool and the effects volume (the hub
    // gives the player's volume back).
    EXPECT_FLOAT_EQ(hub->CharacterAnim->getLayerWeight(hub->CharacterAnim->getLayerIndex("CharacterTalking")), 1.0f);
    EXPECT_TRUE(friendAnim->getBool("Talking"));
    EXPECT_FLOAT_EQ(sfx().volume(), 1.0f);

    hub->SplitScreen->setActive(true);
    EXPECT_EQ(first(), "S") << "the current entry again, its line cleared as it begins";
}

TEST_F(DialogueTest, WithoutTheHubSwitchingOffOnlyStops) {
    dialogue->MyDialouges = {entry("abc", "d")};
    answer();
    const engine::Ref<GameObject> split = hub->SplitScreen;
    GameObject::destroy(&hub->gameObject());
    runtime.step(kStep);
    ASSERT_FALSE(GameManager::_instance);
    split->setActive(false);
    EXPECT_FALSE(character->enabled()) << "nothing to give the character back through";
}

}  // namespace
}  // namespace phonetest
