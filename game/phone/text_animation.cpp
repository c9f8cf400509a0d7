#include "game/phone/text_animation.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"
#include "game/phone/call_icon_drag.h"

namespace {

// The element of a per-mission array; a mission the array has no element for (data written for
// fewer missions, a damaged mission index) reads as empty: a blank, silent line.
std::string forMission(const std::vector<std::string>& perMission, int mission) {
    if (mission < 0 || static_cast<std::size_t>(mission) >= perMission.size()) return {};
    return perMission[static_cast<std::size_t>(mission)];
}

// Length of the UTF-8 sequence starting at text[i], or 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::vector<std::string_view> Text_Animation::codePoints(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::max<std::size_t>(sequenceLength(text, i), 1);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

void Text_Animation::onEnable() {
    if (!MyDialouges.empty()) DisplayNextLine();
}

void Text_Animation::onDisable() {
    // The switch-off has already stopped the typing; the character gets its controls back.
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->CallPanel) return;
    if (auto* icon = hub->CallPanel->getComponentInParent<Call_Icon_Drag>(true)) icon->EndTalking();
}

void Text_Animation::DisplayNextLine() {
    if (currentDialogueIndex < 0 || static_cast<std::size_t>(currentDialogueIndex) >= MyDialouges.size()) {
        clearTexts();
        return;
    }
    if (!isActiveAndEnabled()) return;  // it plays on when switched on again
    stopSequence(playing_);             // one conversation at a time
    playing_ = startSequence(PlayDialogue());
}

engine::Sequence Text_Animation::PlayDialogue() {
    while (currentDialogueIndex >= 0 && static_cast<std::size_t>(currentDialogueIndex) < MyDialouges.size()) {
        // Copied line by line: the mission is read afresh for each and the list may change meanwhile.
        const auto entry = static_cast<std::size_t>(currentDialogueIndex);
        {
            const DialougesClass& e = MyDialouges[entry];
            const int m = PrefManager::MissionIndex;
            co_await TypeLine(DialougeTextChar1, forMission(e.Character1Lines, m), forMission(e.Character1AudioName, m));
        }
        co_await engine::wait(kPauseAfterFirstLine);
        if (entry < MyDialouges.size()) {
            const DialougesClass& e = MyDialouges[entry];
            const int m = PrefManager::MissionIndex;
            co_await TypeLine(DialougeTextChar2, forMission(e.Character2Lines, m), forMission(e.Character2AudioName, m));
        }
        co_await engine::wait(kPauseAfterSecondLine);
        ++currentDialogueIndex;
    }
    clearTexts();
}

engine::Sequence Text_Animation::TypeLine(engine::Ref<engine::Text> text, std::string line, std::string voice) {
    if (!voice.empty()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(voice);
    }
    if (text) text->text.clear();
    for (std::string_view piece : codePoints(line)) {
        if (text) text->text += upperCased(piece);
        co_await engine::wait(typingSpeed);
    }
}

void Text_Animation::clearTexts() {
    if (DialougeTextChar1) DialougeTextChar1->text.clear();
    if (DialougeTextChar2) DialougeTextChar2->text.clear();
}
