#include "app/play_session.h"

#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

namespace app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}
}  // namespace

PlaySession::PlaySession(engine::Runtime& runtime, std::ostream& out, bool realtime)
    : runtime_(runtime), out_(out), realtime_(realtime) {}

void PlaySession::fail(const std::string& message) {
    ++errors_;
    out_ << "! " << message << "\n";
}

void PlaySession::wait(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !runtime_.hasQuit(); ++i) {
        runtime_.step(kFrame);
        if (realtime_) {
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
        for (engine::Transform* t = &g->transform(); t; t = t->parent()) {
            if (t->gameObject().name == name) {
                if (auto* rect = t->gameObject().getComponent<engine::RectTransform>()) return rect;
            }
        }
    }
    return nullptr;
}

void PlaySession::printScreen() {
    // Panels: what sits directly on a shown canvas and is not itself a control.
    std::vector<std::string> panels, buttons, texts;
    for (engine::Canvas* canvas : runtime_.ui().canvasesInDrawOrder()) {
        if (!canvas->isActiveAndEnabled()) continue;
        for (engine::Transform* child : canvas->transform().children()) {
            const engine::GameObject& go = child->gameObject();
            if (go.activeInHierarchy() && !go.getComponent<engine::Selectable>() && go.getComponent<engine::Graphic>()) {
                panels.push_back(go.name);
            }
        }
    }
    for (engine::Graphic* g : runtime_.ui().graphicsInDrawOrder()) {
        if (!g->isDrawn()) continue;
        const engine::GameObject& go = g->gameObject();
        auto* button = go.getComponent<engine::Button>();
        if (button && g == go.getComponent<engine::Graphic>()) {
            std::string line = go.name;
            if (auto* label = go.getComponentInChildren<engine::TextGraphic>(); label && !label->text.empty()) {
                line += " \"" + label->text + "\"";
            }
            if (!button->isInteractable()) line += " (not interactable)";
            buttons.push_back(line);
        }
        auto* text = dynamic_cast<engine::TextGraphic*>(g);
        const bool buttonLabel = go.transform().parent() && go.transform().parent()->gameObject().getComponent<engine::Button>();
        if (text && !text->text.empty() && !buttonLabel) texts.push_back(go.name + ": \"" + text->text + "\"");
    }
    auto section = [&](const char* title, const std::vector<std::string>& items) {
        out_ << title << ":";
        if (items.empty()) out_ << " none";
        out_ << "\n";
        for (const auto& item : items) out_ << "  " << item << "\n";
    };
    section("panels", panels);
    section("buttons", buttons);
    section("texts", texts);
}

void PlaySession::printPrefs() {
    auto entries = runtime_.prefs().entries();
    if (entries.empty()) out_ << "no stored keys\n";
    for (const auto& e : entries) {
        out_ << "  " << e.key << " = ";
        switch (e.kind) {
            case engine::PrefEntry::Kind::Int: out_ << e.intValue; break;
            case engine::PrefEntry::Kind::Float: out_ << e.floatValue; break;
            case engine::PrefEntry::Kind::String: out_ << '"' << e.stringValue << '"'; break;
        }
        out_ << "\n";
    }
}

bool PlaySession::execute(std::string_view line) {
    auto w = words(line);
    if (w.empty() || w[0].starts_with("#")) return !runtime_.hasQuit();
    const std::string& cmd = w[0];
    engine::UiDriver finger(runtime_, kFrame);
    double a = 0, b = 0;
    if (cmd == "quit") {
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
    } else if (cmd == "tap" || cmd == "hold" || cmd == "drag") {
        const std::size_t want = cmd == "tap" ? 2 : cmd == "hold" ? 3 : 4;
        bool ok = w.size() == want;
        if (ok && cmd == "hold") ok = toNumber(w[2], a) && a >= 0 && a <= 600;
        if (ok && cmd == "drag") ok = toNumber(w[2], a) && toNumber(w[3], b) && std::abs(a) < 1e5 && std::abs(b) < 1e5;
        if (!ok) {
            fail(cmd == "tap" ? "usage: tap NAME" : cmd == "hold" ? "usage: hold NAME SECONDS" : "usage: drag NAME DX DY");
        } else if (engine::RectTransform* rect = findOnScreen(w[1]); !rect) {
            fail("nothing named '" + w[1] + "' is on screen");
        } else if (cmd == "tap") {
            finger.tap(*rect);
        } else if (cmd == "hold") {
            finger.hold(*rect, float(a));
        } else {
            finger.drag(*rect, {float(a), float(b)});
        }
    } else {
        fail("unknown command '" + cmd + "' (wait, screen, tap, hold, drag, state, prefs, quit)");
    }
    return !runtime_.hasQuit();
}

void PlaySession::run(std::istream& in, bool echo) {
    std::string line;
    while (std::getline(in, line)) {
        if (echo && !line.empty() && !line.starts_with("#")) out_ << "> " << line << "\n";
        if (!execute(line)) break;
    }
}

}  // namespace app
