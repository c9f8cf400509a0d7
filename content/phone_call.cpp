#include "content/phone_call.h"

#include "content/ui_kit.h"
#include "engine/media/audio_clip.h"
#include "engine/ui/canvas_group.h"
#include "game/core/sound_manager.h"
#include "game/hub/game_manager.h"
#include "game/phone/call_icon_drag.h"
#include "game/phone/text_animation.h"

#include <string>

namespace content {

namespace {

constexpr int kMissions = 4;
constexpr int kExchanges = 3;

struct Exchange {
    const char* friendLine;
    const char* playerLine;
};

// What the friend and the player say, per story mission. Each conversation ends well inside the
// 17.3 s the split screen stays up.
constexpr Exchange kConversation[kMissions][kExchanges] = {
    // The stone area: a rock on the farm road.
    {{"Morning! Are you up?", "Just got up. What's up?"},
     {"A rock fell on the farm road.", "I'll bring the car and winch."},
     {"Great, I'll wait there.", "On my way. See you soon!"}},
    // Towing the friend's jeep.
    {{"Hey, my jeep broke down.", "Oh no. Where are you?"},
     {"Down past the old bridge.", "Hold on, I'll tow you home."},
     {"Thanks! Bring a rope.", "Got it. Leaving now."}},
    // The horse-drawn buggy.
    {{"Can you help with the buggy?", "Sure. What does it need?"},
     {"Hitch it to the horse for me.", "Easy. Where does it go?"},
     {"Over to the village.", "I'll be there by lunch!"}},
    // The ride to the hill.
    {{"The hill looks lovely today!", "A good day for a ride."},
     {"Saddle the horse and come up.", "Okay, heading for the hill."},
     {"Mind the path, it's steep.", "I will. See you up there!"}},
};

// Voices run a little longer than the typing of their line.
constexpr float kTypingSeconds = 0.05f;
constexpr float kVoiceTail = 0.3f;

enum class Speaker { Friend, Player };

std::string voiceName(Speaker who, int mission, int exchange) {
    return std::string(who == Speaker::Friend ? "CallFriend" : "CallPlayer") + std::to_string(mission + 1) + "_" +
           std::to_string(exchange + 1);
}
std::string clipName(Speaker who, int mission, int exchange) {
    return std::string(who == Speaker::Friend ? "voice_friend_" : "voice_player_") + std::to_string(mission + 1) + "_" +
           std::to_string(exchange + 1);
}

template <class F>
void forEachLine(F&& f) {
    for (int m = 0; m < kMissions; ++m) {
        for (int e = 0; e < kExchanges; ++e) {
            f(Speaker::Friend, m, e, std::string(kConversation[m][e].friendLine));
            f(Speaker::Player, m, e, std::string(kConversation[m][e].playerLine));
        }
    }
}

constexpr glm::vec2 kCentre{0.5f, 0.5f};

}  // namespace

std::vector<DialougesClass> phoneCallDialogue() {
    std::vector<DialougesClass> dialogue(kExchanges);
    forEachLine([&](Speaker who, int m, int e, const std::string& line) {
        DialougesClass& entry = dialogue[static_cast<std::size_t>(e)];
        auto& lines = who == Speaker::Friend ? entry.Character1Lines : entry.Character2Lines;
        auto& voices = who == Speaker::Friend ? entry.Character1AudioName : entry.Character2AudioName;
        lines.push_back(line);
        voices.push_back(voiceName(who, m, e));
    });
    return dialogue;
}

void registerPhoneCallVoices() {
    forEachLine([](Speaker who, int m, int e, const std::string& line) {
        engine::AudioClip::create(clipName(who, m, e), static_cast<float>(line.size()) * kTypingSeconds + kVoiceTail);
    });
}

void addPhoneCallVoices(std::vector<SoundData>& sounds) {
    forEachLine([&](Speaker who, int m, int e, const std::string&) {
        sounds.push_back({voiceName(who, m, e), engine::AudioClip::get(clipName(who, m, e)), 1.0f, false});
    });
}

void buildPhoneCall(GameManager& hub) {
    // Its own canvas, always on: the icon's component lives there, above the panel the answer hides,
    // so it keeps the character's talking animation in step for the whole call.
    auto& canvas = ui::canvas("PhoneCallCanvas", nullptr, 10);
    engine::GameObject& panel = ui::panel("CallPanel", canvas.transform(), {kCentre, {0, -200}, {800, 300}}, false);
    ui::text("CallerText", panel.transform(), {kCentre, {0, 90}, {700, 70}}, "FRIEND CALLING");
    engine::Image& icon = ui::image("CallIcon", panel.transform(), {kCentre, {-300, -30}, {140, 140}}, "phone_answer", true);
    auto& group = icon.gameObject().addComponent<engine::CanvasGroup>();
    auto& drag = canvas.gameObject().addComponent<Call_Icon_Drag>();
    drag.rectTransform = icon.getComponent<engine::RectTransform>();
    drag.canvas = canvas;
    drag.canvasGroup = group;
    drag.ParentReact = panel.getComponent<engine::RectTransform>();
    hub.CallPanel = panel;
    // The first call's hint, over the panel.
    engine::RectTransform& hint = ui::element("TutCallImage", canvas.transform(), {kCentre, {0, -390}, {600, 70}});
    ui::text("TutCallText", hint.transform(), ui::kFill, "DRAG THE PHONE TO ANSWER");
    hint.gameObject().setActive(false);
    hub.TutCallImage = hint.gameObject();

    // The split screen: the caller on the left, the player on the right, each with the line
    // being typed below.
    engine::Transform& split = hub.SplitScreen->transform();
    auto& dialogue = hub.SplitScreen->addComponent<Text_Animation>();
    dialogue.MyDialouges = phoneCallDialogue();
    dialogue.typingSpeed = kTypingSeconds;
    // The view draws nothing over the two cameras: each line has a dark strip of its own to read on.
    engine::Transform& strip1 = ui::panel("DialougeStripChar1", split, {{0.25f, 0.0f}, {0, 140}, {900, 120}}).transform();
    engine::Transform& strip2 = ui::panel("DialougeStripChar2", split, {{0.75f, 0.0f}, {0, 140}, {900, 120}}).transform();
    dialogue.DialougeTextChar1 = ui::text("DialougeTextChar1", strip1, ui::kFill, "");
    dialogue.DialougeTextChar2 = ui::text("DialougeTextChar2", strip2, ui::kFill, "");
}

}  // namespace content
