/*
 * Turns lines of text into finger gestures, frames and printed reports on a running game. run()
 * reads and trims lines and gives them to execute(), which wraps runLine() with the afterCommand
 * report; runLine() tries the built-in commands first, then those added with addCommand().
 * Gestures find their target by name and work through the runtime's input in frames of kFrame. A
 * failure is printed with a leading '!' and counted by fail(), and the session carries on. Fingers
 * left down are kept in held_, which press(), release() and releaseAll() share.
 */
#include "app/play_session.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/input/input_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>
#include <optional>
#include <vector>

namespace app {

namespace {
constexpr float kFrame = PlaySession::kFrameSeconds;

// A share of 0..1 as a whole percentage, for what `screen` shows of sliders and bars.
std::string percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%"; }

// What a finger at the object's centre, where `tap` lands, would meet first when that is not it
// or one of its children; empty when nothing covers it.
std::string coveringName(const engine::UiEventSystem& ui, const engine::GameObject& go) {
    // Without a rectangle there is no centre to test, so the object counts as uncovered.
    const auto* rect = go.getComponent<engine::RectTransform>();
    if (!rect) return {};
    const engine::RaycastResult hit = ui.raycast(engine::UiDriver::centreOf(*rect));
    const engine::GameObject* top = hit.gameObject.get();
    // A hit on the object itself or on something below it, such as a button's label, is no cover.
    if (!top || top == &go || top->transform().isChildOf(go.transform())) return {};
    return top->name;
}

std::string coverMark(const PlaySession::Control& c) { return c.coveredBy.empty() ? "" : " (covered by " + c.coveredBy + ")"; }

}  // namespace

// Runs of white space count as one separator and there is no quoting, so a name with a space in it
// cannot be given as one argument.
std::vector<std::string> PlaySession::words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// For "  tap Play # go" the cut at '#' comes first, then the first and last non-blank characters
// are at 2 and 9, so 9 - 2 + 1 = 8 characters remain: "tap Play". Without a '#', find() gives npos
// and substr() keeps the whole line. Stripping '\r' lets scripts with CRLF line ends work. The
// result is a view into the caller's text and must not outlive it.
std::string_view PlaySession::commandPart(std::string_view line) {
    line = line.substr(0, line.find('#'));
    const auto first = line.find_first_not_of(" \t\r\v\f");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r\v\f") - first + 1);
}

// The whole text must be used up: "5s" stops at the 's' and fails, an empty string has no number
// at all, and "inf" and "nan" parse but are not finite. `value` is written even on failure, so use
// it only after a true result.
bool PlaySession::toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}

PlaySession::PlaySession(engine::Runtime& runtime, std::ostream& out, bool realtime)
    : runtime_(runtime), out_(out), realtime_(realtime) {}

// The count is also how execute() tells that a command was refused, so every failure has to pass
// through here. Text from outside is escaped by the callers before it gets here.
void PlaySession::fail(const std::string& message) {
    ++errors_;
    out_ << "! " << message << "\n";
}

void PlaySession::wait(double seconds) {
    // Rounded to the nearest frame: 0.5 s is 30 frames, 0.01 s is 1, and 0.005 s is none.
    const long frames = std::lround(seconds / kFrame);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !runtime_.hasQuit(); ++i) {
        runtime_.step(kFrame);
        if (realtime_) {
            // The deadline moves on from the previous deadline, not from the current time, so the
            // time a step takes does not add up; after a slow frame the next ones sleep less until
            // the pace is regained.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
}

engine::RectTransform* PlaySession::findOnScreen(std::string_view name) {
    // The first drawn object of that name, topmost first, as a finger would find it.
    auto graphics = runtime_.ui().graphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        engine::Graphic* g = *it;
        if (!g->isDrawn()) continue;
        // Climbing the parents finds objects that draw nothing themselves. For a button \"Play\"
        // whose label is drawn on top, the label comes first and one step up gives the button. A
        // match without a RectTransform does not end the search.
        for (engine::Transform* t = &g->transform(); t; t = t->parent()) {
            if (t->gameObject().name == name) {
                if (auto* rect = t->gameObject().getComponent<engine::RectTransform>()) return rect;
            }
        }
    }
    return nullptr;
}

std::vector<PlaySession::Control> PlaySession::controlsOnScreen() {
    std::vector<Control> controls;
    for (engine::Graphic* g : runtime_.ui().graphicsInDrawOrder()) {
        if (!g->isDrawn()) continue;
        engine::GameObject& go = g->gameObject();
        // An object with several graphics turns up once for each of them; only its first one
        // counts, so no control is listed twice for that reason.
        if (g != go.getComponent<engine::Graphic>()) continue;
        auto* rect = go.getComponent<engine::RectTransform>();
        if (auto* button = go.getComponent<engine::Button>()) {
            auto* label = go.getComponentInChildren<engine::TextGraphic>();
            controls.push_back({Control::Button, rect, go.name, label ? label->text : std::string(), button->isInteractable(),
                                coveringName(runtime_.ui(), go)});
        }
        // What a drag started on it moves, unless that is a control listed as a button or slider.
        if (g->raycastTarget) {
            // The receiver may be another object, such as a parent that scrolls, yet the entry
            // carries the name and rectangle of the graphic the finger lands on. A button whose
            // drags go to a receiver that is not a Selectable appears as both kinds.
            const engine::GameObject* receiver = engine::UiEventSystem::dragReceiverFor(&go);
            if (receiver && !receiver->getComponent<engine::Selectable>()) {
                controls.push_back({Control::DragTarget, rect, go.name, {}, true, coveringName(runtime_.ui(), go)});
            }
        }
    }
    return controls;
}

void PlaySession::printScreen() {
    // Panels: what sits directly on a shown canvas and is not itself a control.
    std::vector<std::string> panels, buttons, drags, texts, sliders, bars;
    for (engine::Canvas* canvas : runtime_.ui().canvasesInDrawOrder()) {
        if (!canvas->isActiveAndEnabled()) continue;
        for (engine::Transform* child : canvas->transform().children()) {
            const engine::GameObject& go = child->gameObject();
            if (go.activeInHierarchy() && !go.getComponent<engine::Selectable>() && go.getComponent<engine::Graphic>()) {
                panels.push_back(go.name);
            }
        }
    }
    for (const Control& c : controlsOnScreen()) {
        if (c.kind == Control::DragTarget) {
            drags.push_back(c.name + coverMark(c));
            continue;
        }
        std::string line = c.name;
        if (!c.label.empty()) line += " \"" + c.label + "\"";
        if (!c.interactable) line += " (not interactable)";
        buttons.push_back(line + coverMark(c));
    }
    for (engine::Graphic* g : runtime_.ui().graphicsInDrawOrder()) {
        if (!g->isDrawn()) continue;
        const engine::GameObject& go = g->gameObject();
        // Checked against the object's first graphic, so a slider with several graphics gets one
        // line.
        if (auto* slider = go.getComponent<engine::Slider>(); slider && g == go.getComponent<engine::Graphic>()) {
            sliders.push_back(go.name + ": " + percent(slider->normalizedValue()));
        }
        if (auto* image = dynamic_cast<engine::Image*>(g); image && image->isFilled()) {
            bars.push_back(go.name + ": " + percent(image->fillAmount()));
        }
        auto* text = dynamic_cast<engine::TextGraphic*>(g);
        // Text directly under a button is skipped because the buttons section is where labels are
        // shown; text nested deeper is still listed.
        const bool buttonLabel = go.transform().parent() && go.transform().parent()->gameObject().getComponent<engine::Button>();
        if (text && !text->text.empty() && !buttonLabel) texts.push_back(go.name + ": \"" + text->text + "\"");
    }
    // Panels, buttons and texts are printed even when empty, as "none"; the other sections appear
    // only when they have something in them.
    auto section = [&](const char* title, const std::vector<std::string>& items) {
        out_ << title << ":";
        if (items.empty()) out_ << " none";
        out_ << "\n";
        for (const auto& item : items) out_ << "  " << item << "\n";
    };
    std::vector<std::string> held;
    for (const HeldFinger& f : held_) held.push_back(f.name);
    section("panels", panels);
    section("buttons", buttons);
    if (!drags.empty()) section("drag targets", drags);
    section("texts", texts);
    if (!sliders.empty()) section("sliders", sliders);
    if (!bars.empty()) section("bars", bars);
    if (!held.empty()) section("held", held);
}

void PlaySession::press(const std::string& name, const engine::RectTransform& rect) {
    if (held_.size() >= kMaxHeldFingers) {
        fail("already " + std::to_string(kMaxHeldFingers) + " fingers down; release one first");
        return;
    }
    // Takes the lowest free id: with 1 and 3 held, the new finger gets 2. One object can be
    // pressed twice, which makes two entries under the same name.
    int id = 1;
    while (std::any_of(held_.begin(), held_.end(), [&](const HeldFinger& f) { return f.id == id; })) ++id;
    held_.push_back({id, name});
    runtime_.input().touchBegin(id, engine::UiDriver::centreOf(rect));
    // One frame runs with the finger down, so the game sees the touch before the next command can
    // lift it.
    runtime_.step(kFrame);
}

void PlaySession::release(const std::string& name) {
    // Looks up the name used at press, not what is on screen now, so a finger can be lifted after
    // its object has gone. Of two fingers under one name, the one pressed first is lifted.
    auto it = std::find_if(held_.begin(), held_.end(), [&](const HeldFinger& f) { return f.name == name; });
    if (it == held_.end()) {
        fail("no finger is down on '" + engine::escapeControlBytes(name) + "'");
        return;
    }
    runtime_.input().touchEnd(it->id);
    held_.erase(it);
    runtime_.step(kFrame);
}

// All fingers lift in the same frame. With none held no frame is stepped, so a second call, as
// when run() ends after `quit`, changes nothing.
void PlaySession::releaseAll() {
    if (held_.empty()) return;
    for (const HeldFinger& f : held_) runtime_.input().touchEnd(f.id);
    held_.clear();
    if (!runtime_.hasQuit()) runtime_.step(kFrame);
}

void PlaySession::printPrefs() {
    auto entries = runtime_.prefs().entries();
    if (entries.empty()) out_ << "no stored keys\n";
    for (const auto& e : entries) {
        // Keys and values come from a file anyone may have edited: escaped like echoed input.
        out_ << "  " << engine::escapeControlBytes(e.key) << " = ";
        switch (e.kind) {
            case engine::PrefEntry::Kind::Int: out_ << e.intValue; break;
            case engine::PrefEntry::Kind::Float: out_ << e.floatValue; break;
            case engine::PrefEntry::Kind::String: out_ << '"' << engine::escapeControlBytes(e.stringValue) << '"'; break;
        }
        out_ << "\n";
    }
}

// Reports its own failure, so callers must only pass the empty result on; a second fail() would
// count one command twice.
std::optional<PlaySession::Spot> PlaySession::spotOf(const std::string& name) {
    const engine::GameObject* object = engine::GameObject::find(name);
    if (!object || !object->activeInHierarchy()) {
        fail("nothing named '" + engine::escapeControlBytes(name) + "' is in the scene");
        return std::nullopt;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        fail("no camera shows the scene");
        return std::nullopt;
    }
    const glm::vec3 at = object->transform().position();
    const glm::vec3 screen = camera->worldToScreenPoint(at);
    const glm::vec3 viewport = camera->worldToViewportPoint(at);
    Spot spot{{screen.x, screen.y}, screen.z, Spot::InView};
    // Depth is tested first because a point behind the camera can still project to viewport
    // coordinates between 0 and 1. Otherwise a viewport point of (0.5, 1.2) is off screen, while
    // exactly 0 or 1 is still in view.
    if (screen.z <= 0.0f) {
        spot.view = Spot::Behind;
    } else if (viewport.x < 0.0f || viewport.y < 0.0f || viewport.x > 1.0f || viewport.y > 1.0f) {
        spot.view = Spot::OffScreen;
    }
    return spot;
}

std::optional<glm::vec2> PlaySession::pointOf(const std::string& name) {
    // A drawn object wins over a scene object of the same name. The scene lookup below is made
    // here as well as in spotOf() so that the message can say both places were tried.
    if (const engine::RectTransform* rect = findOnScreen(name)) return engine::UiDriver::centreOf(*rect);
    const engine::GameObject* object = engine::GameObject::find(name);
    if (!object || !object->activeInHierarchy()) {
        fail("nothing named '" + engine::escapeControlBytes(name) + "' on screen or in the scene");
        return std::nullopt;
    }
    return inViewPixel(name);
}

std::optional<glm::vec2> PlaySession::inViewPixel(const std::string& name) {
    const std::optional<Spot> spot = spotOf(name);
    // Fails only for an object that was found but is not in view; when there is no spot, spotOf()
    // has already said why.
    if (spot && spot->view != Spot::InView) fail(engine::escapeControlBytes(name) + " is not in view");
    if (!spot || spot->view != Spot::InView) return std::nullopt;
    return spot->pixel;
}

void PlaySession::printWhere(const std::string& name) {
    // Being behind the camera or off screen is an answer here, not a failure, unlike in
    // inViewPixel().
    const std::optional<Spot> spot = spotOf(name);
    if (!spot) return;
    const auto flags = out_.flags();
    out_ << std::fixed << std::setprecision(0) << engine::escapeControlBytes(name) << " at pixel (" << spot->pixel.x << ", "
         << spot->pixel.y << ")";
    if (spot->view == Spot::Behind) {
        out_ << ", behind the camera";
    } else if (spot->view == Spot::OffScreen) {
        out_ << ", off screen";
    }
    out_ << std::setprecision(1) << ", " << spot->depth << " m away\n";
    out_.flags(flags);
}

void PlaySession::addCommand(std::string name, Command handler) {
    // Names are not checked for duplicates: a built-in command of the same name hides the new one,
    // and of two added ones the first is run.
    commands_.emplace_back(std::move(name), std::move(handler));
}

// Blank and comment-only lines are not reported to afterCommand. A command counts as refused when
// errors_ rose while it ran.
bool PlaySession::execute(std::string_view line) {
    if (!afterCommand || commandPart(line).empty()) return runLine(line);
    const int errorsBefore = errors_;
    const auto began = std::chrono::steady_clock::now();
    const bool going = runLine(line);
    afterCommand(commandPart(line), errors_ > errorsBefore,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    // ended_ is read again because afterCommand itself may have called end(), after runLine() had
    // already worked out its answer.
    return going && !ended_;
}

bool PlaySession::runLine(std::string_view line) {
    auto w = words(commandPart(line));
    if (w.empty()) return !ended_ && !runtime_.hasQuit();
    const std::string& cmd = w[0];
    engine::UiDriver finger(runtime_, kFrame);
    double a = 0, b = 0;
    if (cmd == "quit") {
        // Fingers are lifted before the answer goes back, so the game still gets a frame in which
        // to see them go.
        releaseAll();
        return false;
    } else if (cmd == "wait") {
        if (w.size() != 2 || !toNumber(w[1], a) || a < 0 || a > 36000) {
            fail("usage: wait SECONDS (0 to 36000)");
        } else {
            wait(a);
        }
    } else if (cmd == "screen") {
        printScreen();
    } else if (cmd == "state") {
        if (stateReporter_) {
            stateReporter_(out_);
        } else {
            out_ << "scene: " << runtime_.scenes().activeSceneName() << "\n";
        }
    } else if (cmd == "prefs") {
        printPrefs();
    } else if (cmd == "release") {
        if (w.size() != 2) {
            fail("usage: release NAME");
        } else {
            release(w[1]);
        }
    } else if (cmd == "tap" || cmd == "press" || cmd == "hold" || cmd == "drag") {
        const bool oneWord = cmd == "tap" || cmd == "press";
        double seconds = -1;  // a drag that keeps holding, when given
        // The counts include the command word. "drag Knob 120 0" has 4 words and leaves seconds at
        // -1, which picks the plain drag below; "drag Knob 120 0 2" has 5 and goes to
        // dragAndHold() with 2 s. A given 0 also goes there, as only a negative value means none.
        bool ok = oneWord ? w.size() == 2 : cmd == "hold" ? w.size() == 3 : w.size() == 4 || w.size() == 5;
        if (ok && cmd == "hold") ok = toNumber(w[2], a) && a >= 0 && a <= 600;
        if (ok && cmd == "drag") ok = toNumber(w[2], a) && toNumber(w[3], b) && std::abs(a) < 1e5 && std::abs(b) < 1e5;
        if (ok && cmd == "drag" && w.size() == 5) ok = toNumber(w[4], seconds) && seconds >= 0 && seconds <= 600;
        if (!ok) {
            fail(cmd == "tap"     ? "usage: tap NAME"
                 : cmd == "press" ? "usage: press NAME"
                 : cmd == "hold"  ? "usage: hold NAME SECONDS"
                                  : "usage: drag NAME DX DY [SECONDS]");
        } else if (engine::RectTransform* rect = findOnScreen(w[1]); !rect) {
            fail("nothing named '" + engine::escapeControlBytes(w[1]) + "' is on screen");
        } else if (cmd == "tap") {
            finger.tap(*rect);
        } else if (cmd == "press") {
            press(w[1], *rect);
        } else if (cmd == "hold") {
            finger.hold(*rect, float(a));
        } else if (seconds < 0) {
            finger.drag(*rect, {float(a), float(b)});
        } else {
            finger.dragAndHold(*rect, {float(a), float(b)}, float(seconds));
        }
    } else if (cmd == "touch") {
        // Indexes w without a check, so the word count has to be tested first; the || and && in
        // the condition below see to that.
        const auto pixel = [&](std::size_t i, double& v) { return toNumber(w[i], v) && std::abs(v) <= 1e5; };
        double dx = 0, dy = 0;
        // A single argument is a name only if it is not a number: "touch 5" gets the usage
        // message, so an object with a purely numeric name cannot be reached this way.
        if (w.size() == 2 && !toNumber(w[1], a)) {
            // What the player sees of a scene object, tapped where the camera shows it.
            if (const std::optional<glm::vec2> at = inViewPixel(w[1])) finger.tapAt(*at);
        } else if ((w.size() != 3 && w.size() != 5) || !pixel(1, a) || !pixel(2, b) ||
            (w.size() == 5 && !(pixel(3, dx) && pixel(4, dy)))) {
            fail("usage: touch X Y [DX DY] (screen pixels from the bottom left; DX DY swipe from there), or touch NAME");
        } else if (w.size() == 3) {
            finger.tapAt({float(a), float(b)});
        } else {
            finger.dragFrom({float(a), float(b)}, {float(dx), float(dy)});
        }
    } else if (cmd == "where") {
        if (w.size() != 2) {
            fail("usage: where NAME");
        } else {
            printWhere(w[1]);
        }
    } else if (auto it = std::find_if(commands_.begin(), commands_.end(), [&](const auto& c) { return c.first == cmd; });
               it != commands_.end()) {
        // The handler's returned text is the only sign of failure; what it printed to out_ does
        // not count.
        const std::string problem = it->second(std::vector<std::string>(w.begin() + 1, w.end()), out_);
        if (!problem.empty()) fail(problem);
    } else {
        std::string known = "wait, screen, tap, press, release, hold, drag, touch, where, state, prefs";
        for (const auto& c : commands_) known += ", " + c.first;
        fail("unknown command '" + engine::escapeControlBytes(cmd) + "' (" + known + ", quit)");
    }
    return !ended_ && !runtime_.hasQuit();
}

// Reads the stream buffer byte by byte, so memory stays bounded however long the line is. A last
// line without a newline is still returned as a Line, and the call after it gives End.
PlaySession::LineStatus PlaySession::readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // sbumpc() goes around the istream, which would not otherwise learn that its input has
            // ended.
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineStatus::End : LineStatus::Line;
        }
        if (c == '\n') return LineStatus::Line;
        // Tested after the newline and before the byte is stored: 4096 bytes followed by a newline
        // pass, and a 4097th byte makes the line too long.
        if (line.size() == kMaxLineBytes) return LineStatus::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

void PlaySession::run(std::istream& in, bool echo) {
    std::string line;
    for (int number = 1;; ++number) {
        const LineStatus status = readLine(in, line);
        if (status == LineStatus::End) break;
        if (status == LineStatus::TooLong) {
            fail("line " + std::to_string(number) + " is longer than " + std::to_string(kMaxLineBytes) +
                 " bytes; nothing after it is read");
            // Reading on would take the tail of the long line for a command of its own.
            break;
        }
        std::string_view text = line;
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
        const std::string_view command = commandPart(text);
        // Echoed before it runs, so the command's output follows it.
        if (echo && !command.empty()) out_ << "> " << engine::escapeControlBytes(command) << "\n";
        if (!execute(command)) break;
    }
    // Reached from every way out of the loop. After a `relaunch`, even a kill, held fingers are
    // thus lifted in the old runtime before PlayProgram ends it.
    releaseAll();
}

}  // namespace app
