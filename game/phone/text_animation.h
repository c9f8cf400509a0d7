#pragma once
// The typed two-speaker dialogue of the phone call's split screen. Each time its object is
// switched on it plays the conversation from the current entry: the first speaker's line, 1.9 s,
// the second speaker's line, 1 s, then the next entry; both texts are cleared after the last.
// Switching it off stops the typing where it is and gives the player's character back.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/phone/dialouges_class.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

class Text_Animation : public engine::Behaviour {
public:
    std::vector<DialougesClass> MyDialouges;  // in playing order (editor)
    engine::Ref<engine::Text> DialougeTextChar1;
    engine::Ref<engine::Text> DialougeTextChar2;
    float typingSpeed = 0.05f;  // seconds per typed character (code point), scaled time

    static constexpr float kPauseAfterFirstLine = 1.9f;   // s
    static constexpr float kPauseAfterSecondLine = 1.0f;  // s

    // Plays on from the current entry, or clears both texts when none is left.
    void DisplayNextLine();

    void onEnable() override;
    void onDisable() override;

    int currentEntry() const { return currentDialogueIndex; }

    // `text` cut into UTF-8 code points; a byte that starts no valid sequence is one piece of its own.
    static std::vector<std::string_view> codePoints(std::string_view text);

private:
    engine::Sequence PlayDialogue();
    engine::Sequence TypeLine(engine::Ref<engine::Text> text, std::string line, std::string voice);
    void clearTexts();

    int currentDialogueIndex = 0;
    engine::SequenceHandle playing_;
};
