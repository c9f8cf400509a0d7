#include "app/monkey.h"

#include "app/play_session.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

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

enum class Gesture { Tap, Hold, Press, Release, Drag, Touch, Swipe, Wait, Leg, Clock, Relaunch, RelaunchKill };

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
};

struct ButtonWeight {
    std::string_view part;  // the first row whose text is in the button's name sets its weight
    int weight;
};

// Buttons that leave the play (pause, restart, menu, leave, quit) come seldom, the way out of a
// pause often, so a run neither lives in the menu nor stays paused.
constexpr ButtonWeight kButtons[] = {
    {"EnterExit", 10}, {"Resume", 40}, {"ExitNo", 20}, {"Restart", 2}, {"Menu", 1}, {"Leave", 1},
    {"Exit", 1},       {"Quit", 1},    {"Pasue", 3},   {"Pause", 3},   {"Back", 3},     {"Settings", 3},
};
constexpr int kButtonWeight = 10;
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

    std::vector<GestureWeight> open;
    for (const GestureWeight& g : kGestures) {
        const bool possible = (g.gesture == Gesture::Tap || g.gesture == Gesture::Hold) ? !buttons.empty()
                              : g.gesture == Gesture::Press   ? !buttons.empty() && held.size() < kMaxHeld
                              : g.gesture == Gesture::Release ? !held.empty()
                              : g.gesture == Gesture::Drag    ? !drags.empty()
                              : g.gesture == Gesture::Leg     ? onHorse || onFoot || inCar
                                                              : true;
        if (possible) open.push_back(g);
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
            const std::string seconds = std::to_string(random.between(5, 40));
            if (inCar) return "drive-to-target " + seconds;
            return (onHorse ? "ride-to-target " : "walk-to-target ") + seconds;
        }
        case Gesture::Clock: return "clock +86400";
        case Gesture::Relaunch: held.clear(); return "relaunch";
        case Gesture::RelaunchKill: held.clear(); return "relaunch kill";
        case Gesture::Wait: break;
    }
    return "wait " + tenths(random.between(1, 20));
}

}  // namespace app
