#include "app/monkey.h"

#include "app/play_session.h"
#include "app/seek_commands.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/control/win_btn_zeph.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace app {

std::uint64_t MonkeyRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int64_t MonkeyRandom::between(std::int64_t lo, std::int64_t hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<std::int64_t>(next() % span);  // the bias is far below what a game notices
}

namespace {

enum class Gesture { Tap, Hold, Press, Release, Drag, Touch, Swipe, Wait, Leg, Clock, Relaunch, RelaunchKill, Pointed, Hook, Station };

struct GestureWeight {
    Gesture gesture;
    int weight;
};

// How often each kind of gesture comes, of those that have something to act on. Relaunches are
// a few per 300 s of play; a guided leg now and then carries the player far into a mission.
constexpr GestureWeight kGestures[] = {
    {Gesture::Tap, 400},  {Gesture::Hold, 80},  {Gesture::Press, 60},  {Gesture::Release, 100},
    {Gesture::Drag, 160}, {Gesture::Touch, 40}, {Gesture::Swipe, 30},  {Gesture::Wait, 80},
    {Gesture::Leg, 100},  {Gesture::Clock, 4},  {Gesture::Relaunch, 2}, {Gesture::RelaunchKill, 2},
    {Gesture::Pointed, 900}, {Gesture::Hook, 150}, {Gesture::Station, 150},
};
// A guided leg the guidance has a target for is what a player who reads the arrow does most.
constexpr int kLegWithTarget = 500;

struct ButtonWeight {
    std::string_view part;  // the first row whose text is in the button's name sets its weight
    int weight;
};

// Buttons that leave the play (pause, restart, menu, leave, quit) come seldom, the way out of a
// pause or the settings often, so a run neither lives in the menu nor stays paused; what carries a
// mission on (its start, the objective's OK, getting in) comes first.
constexpr ButtonWeight kButtons[] = {
    {"StartButtonOpenWorld", 150}, {"ObjectiveOk", 150}, {"EnterButton", 150}, {"SettingsClose", 40},
    {"EnterExit", 10}, {"Resume", 40}, {"ExitNo", 20}, {"Restart", 2}, {"Menu", 1}, {"Leave", 1},
    {"Exit", 1},       {"Quit", 1},    {"Pasue", 3},   {"Pause", 3},   {"Back", 3},     {"Settings", 3},
};
// The open world's mission stations, whose signs a player drives to when the guidance is off.
constexpr std::string_view kStations[] = {"CheckPointStart1", "CheckPointStart2", "WoodStart1", "WoodStart2", "TrolleyStart1"};
constexpr float kAtTheCar = 5.0f;  // m: near enough for its ENTER button, no walk to it
constexpr int kButtonWeight = 10;
constexpr int kFullButtons = 40;  // the button weights on screen at which taps come at their full rate
constexpr std::size_t kMaxHeld = 3;

int buttonWeight(std::string_view name) {
    for (const ButtonWeight& b : kButtons) {
        if (name.find(b.part) != std::string_view::npos) return b.weight;
    }
    return kButtonWeight;
}

std::string tenths(std::int64_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld", static_cast<long long>(n / 10), static_cast<long long>(n % 10));
    return text;
}

template <class T, class Weight>
const T* pickWeighted(MonkeyRandom& random, const std::vector<T>& items, Weight weight) {
    std::int64_t total = 0;
    for (const T& item : items) total += weight(item);
    if (total <= 0) return nullptr;
    std::int64_t at = random.between(0, total - 1);
    for (const T& item : items) {
        at -= weight(item);
        if (at < 0) return &item;
    }
    return nullptr;
}

// What a lesson points at: a glow drawn around a control, or a hint ("TAP TO JUMP", "DRAG THE
// PHONE TO ANSWER") drawn beside one. A glow points at the control nearest its centre; a hint to
// tap at the nearest button, one to drag, swipe or move at the smallest drag target in reach (not
// the panel it is drawn on); a hint that says which way to swipe carries that way.
struct Pointer {
    enum Wants { Any, Button, Drag } wants;
    glm::vec2 centre;
    float reach;
    int dx = 0;  // -1 for a hint to swipe left, 1 to the right
};

std::vector<Pointer> pointersOnScreen(engine::Runtime& runtime) {
    std::vector<Pointer> pointers;
    for (engine::Graphic* g : runtime.ui().graphicsInDrawOrder()) {
        if (!g->isDrawn()) continue;
        const engine::GameObject& go = g->gameObject();
        auto* rect = go.getComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::UiRect r = rect->screenRect();
        if (go.name.find("Glow") != std::string::npos) {
            pointers.push_back({Pointer::Any, r.center(), std::max(r.width, r.height) * 0.5f});
            continue;
        }
        const auto* text = dynamic_cast<const engine::TextGraphic*>(g);
        if (!text) continue;
        const std::string_view t = text->text;
        const bool tap = t.starts_with("TAP ");
        if (!tap && !t.starts_with("DRAG ") && !t.starts_with("SWIPE ") && !t.starts_with("MOVE ")) continue;
        const int dx = t.find("LEFT") != std::string_view::npos ? -1 : t.find("RIGHT") != std::string_view::npos ? 1 : 0;
        pointers.push_back({tap ? Pointer::Button : Pointer::Drag, r.center(), 500.0f, dx});
    }
    return pointers;
}

const PlaySession::Control* pointedAt(const Pointer& p, const std::vector<PlaySession::Control>& buttons,
                                      const std::vector<PlaySession::Control>& drags) {
    const PlaySession::Control* best = nullptr;
    float bestScore = 0.0f;
    for (const auto* list : {&buttons, &drags}) {
        if ((p.wants == Pointer::Button && list != &buttons) || (p.wants == Pointer::Drag && list != &drags)) continue;
        for (const PlaySession::Control& c : *list) {
            const engine::UiRect r = c.rect->screenRect();
            if (glm::distance(r.center(), p.centre) > p.reach) continue;
            const float score = p.wants == Pointer::Drag ? r.width * r.height : glm::distance(r.center(), p.centre);
            if (!best || score < bestScore) best = &c, bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::string pickGesture(MonkeyRandom& random, PlaySession& play, engine::Runtime& runtime, std::vector<std::string>& held) {
    // Only what a finger can use, under a name `tap` finds as that same object, so the log replays.
    std::vector<PlaySession::Control> buttons, drags;
    for (PlaySession::Control& c : play.controlsOnScreen()) {
        if (!c.reachable() || play.findOnScreen(c.name) != c.rect) continue;
        (c.kind == PlaySession::Control::Button ? buttons : drags).push_back(std::move(c));
    }
    const bool onHorse = play.findOnScreen("HorseDisMount") != nullptr;
    const bool onFoot = !onHorse && std::any_of(drags.begin(), drags.end(), [](const auto& c) { return c.name == "JoyStick"; });
    const bool inCar = play.findOnScreen("RaceBtnJeep") != nullptr;

    // The controls the lessons point at now, with the way a swipe hint says to go.
    std::vector<std::pair<const PlaySession::Control*, int>> pointed;
    for (const Pointer& p : pointersOnScreen(runtime)) {
        if (const PlaySession::Control* c = pointedAt(p, buttons, drags)) pointed.emplace_back(c, p.dx);
    }
    const GameManager* hub = GameManager::_instance.get();
    const bool guided = hub && hub->Character && guidanceTarget(*hub, hub->Character->transform().position());
    // The winch's first hook target shows only while the game wants the hook thrown at it.
    const engine::GameObject* hookTarget = engine::GameObject::find("WinchObjFirstTime");
    const bool hook = WinchBtnZeph::Instance && WinchBtnZeph::Instance->WinchTick && hookTarget && hookTarget->activeInHierarchy();

    // A screen of only rare buttons (settings and pause over a call) is tapped as seldom as they are.
    int buttonsWeight = 0;
    for (const PlaySession::Control& c : buttons) buttonsWeight += buttonWeight(c.name);
    const auto byButtons = [&](int weight) { return weight * std::min(buttonsWeight, kFullButtons) / kFullButtons; };

    // With the guidance off, a seated player heads for a mission station, one on foot for the car.
    std::vector<std::string> stations;
    if (hub && !guided && inCar) {
        for (std::string_view name : kStations) {
            if (const engine::GameObject* go = engine::GameObject::find(name); go && go->activeInHierarchy()) stations.emplace_back(name);
        }
    } else if (hub && !guided && onFoot && hub->_selectedCarRigidbody && hub->Character) {
        const engine::GameObject& car = hub->_selectedCarRigidbody->gameObject();
        if (glm::distance(car.transform().position(), hub->Character->transform().position()) > kAtTheCar) stations.push_back(car.name);
    }

    std::vector<GestureWeight> open;
    for (const GestureWeight& g : kGestures) {
        const bool possible = (g.gesture == Gesture::Tap || g.gesture == Gesture::Hold) ? !buttons.empty()
                              : g.gesture == Gesture::Press   ? !buttons.empty() && held.size() < kMaxHeld
                              : g.gesture == Gesture::Release ? !held.empty()
                              : g.gesture == Gesture::Drag    ? !drags.empty()
                              : g.gesture == Gesture::Leg     ? guided && (onHorse || onFoot || inCar)
                              : g.gesture == Gesture::Pointed ? !pointed.empty()
                              : g.gesture == Gesture::Hook    ? hook
                              : g.gesture == Gesture::Station ? !stations.empty()
                                                              : true;
        if (!possible) continue;
        const bool onButton = g.gesture == Gesture::Tap || g.gesture == Gesture::Hold || g.gesture == Gesture::Press;
        open.push_back({g.gesture, g.gesture == Gesture::Leg ? kLegWithTarget : onButton ? byButtons(g.weight) : g.weight});
    }
    const GestureWeight* pick = pickWeighted(random, open, [](const GestureWeight& g) { return g.weight; });
    auto button = [&] { return pickWeighted(random, buttons, [](const auto& c) { return buttonWeight(c.name); })->name; };
    const int width = runtime.screen().width, height = runtime.screen().height;
    switch (pick ? pick->gesture : Gesture::Wait) {
        case Gesture::Tap: return "tap " + button();
        case Gesture::Hold: {
            const std::string name = button();
            return "hold " + name + " " + tenths(random.between(1, 30));
        }
        case Gesture::Press: {
            held.push_back(button());
            return "press " + held.back();
        }
        case Gesture::Release: {
            const auto at = random.between(0, static_cast<std::int64_t>(held.size()) - 1);
            const std::string name = held[static_cast<std::size_t>(at)];
            held.erase(held.begin() + at);
            return "release " + name;
        }
        case Gesture::Drag: {
            const std::string name = drags[static_cast<std::size_t>(random.between(0, std::int64_t(drags.size()) - 1))].name;
            const auto dx = random.between(-400, 400), dy = random.between(-400, 400);
            std::string line = "drag " + name + " " + std::to_string(dx) + " " + std::to_string(dy);
            return random.between(0, 3) == 0 ? line : line + " " + tenths(random.between(1, 30));
        }
        case Gesture::Touch:
            return "touch " + std::to_string(random.between(0, width - 1)) + " " + std::to_string(random.between(0, height - 1));
        case Gesture::Swipe: {
            const auto x = random.between(0, width - 1), y = random.between(0, height - 1);
            return "touch " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(random.between(-500, 500)) +
                   " " + std::to_string(random.between(-500, 500));
        }
        case Gesture::Leg: {
            const std::string seconds = std::to_string(random.between(3, 20));
            if (inCar) return "drive-to-target " + seconds;
            return (onHorse ? "ride-to-target " : "walk-to-target ") + seconds;
        }
        case Gesture::Pointed: {
            const auto& [control, way] = pointed[static_cast<std::size_t>(random.between(0, std::int64_t(pointed.size()) - 1))];
            // Some lessons want a pedal held for a while (the winch pulls the car out), most a tap.
            if (control->kind == PlaySession::Control::Button) {
                return random.between(0, 1) ? "tap " + control->name : "hold " + control->name + " " + tenths(random.between(5, 100));
            }
            const auto dx = way ? way * random.between(150, 400) : random.between(-400, 400);
            return "drag " + control->name + " " + std::to_string(dx) + " " + std::to_string(way ? 0 : random.between(-400, 400)) +
                   " " + tenths(random.between(1, 20));
        }
        case Gesture::Hook: return "touch WinchObjFirstTime";
        case Gesture::Station: {
            const std::string seconds = std::to_string(random.between(3, 20));
            const std::string& to = stations[static_cast<std::size_t>(random.between(0, std::int64_t(stations.size()) - 1))];
            return (inCar ? "drive-to-target " : "walk-to-target ") + seconds + " " + to;
        }
        case Gesture::Clock: return "clock +86400";
        case Gesture::Relaunch: held.clear(); return "relaunch";
        case Gesture::RelaunchKill: held.clear(); return "relaunch kill";
        case Gesture::Wait: break;
    }
    return "wait " + tenths(random.between(1, 20));
}

}  // namespace app
