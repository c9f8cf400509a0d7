#include "app/window_command.h"

#include "app/play_session.h"
#include "app/snapshot_command.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/input/input_system.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/ui/ui_driver.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMouseFinger = 100;   // the mouse's finger, clear of the ids scripted gestures use
constexpr int kFirstTouchFinger = 101;

// The window, its context and SDL itself, given back in order.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    glm::ivec2 size() const {
        glm::ivec2 s{0};
        SDL_GetWindowSize(window, &s.x, &s.y);
        return s;
    }
    glm::ivec2 drawableSize() const {
        glm::ivec2 s{0};
        SDL_GL_GetDrawableSize(window, &s.x, &s.y);
        return s;
    }
};

WindowView viewOf(const Window& w, const engine::ScreenState& screen) {
    return WindowView{.size = w.size(), .drawable = w.drawableSize(), .screen = {screen.width, screen.height}};
}
glm::vec2 toVirtual(const Window& w, const engine::ScreenState& screen, glm::vec2 p) { return viewOf(w, screen).toVirtual(p); }
glm::vec2 toWindow(const Window& w, const engine::ScreenState& screen, glm::vec2 p) { return viewOf(w, screen).toWindow(p); }

// What the player's hands do, as the engine's fingers.
class Hands {
public:
    explicit Hands(const Window& window) : window_(window) {}

    // False once the window is closed.
    bool handle(const SDL_Event& e, engine::Runtime& runtime) {
        engine::InputSystem& input = runtime.input();
        auto at = [&](float x, float y) { return toVirtual(window_, runtime.screen(), {x, y}); };
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                // A touch screen's fingers come as touches too: not twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
                input.touchBegin(kMouseFinger, at(float(e.button.x), float(e.button.y)));
                mouseDown_ = true;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                input.touchMove(kMouseFinger, at(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                input.touchMove(kMouseFinger, at(float(e.button.x), float(e.button.y)));
                input.touchEnd(kMouseFinger);
                mouseDown_ = false;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: finger(e.tfinger, input, runtime.screen()); break;
            default: break;
        }
        return true;
    }

    // A new session's input starts with no finger down.
    void forget() {
        mouseDown_ = false;
        fingers_.clear();
    }

private:
    void finger(const SDL_TouchFingerEvent& f, engine::InputSystem& input, const engine::ScreenState& screen) {
        const glm::ivec2 size = window_.size();
        const glm::vec2 where = toVirtual(window_, screen, {f.x * float(size.x), f.y * float(size.y)});
        auto known = fingers_.find(f.fingerId);
        if (f.type == SDL_FINGERDOWN) {
            if (known != fingers_.end()) return;
            auto taken = [this](int id) {
                for (const auto& [sdl, ours] : fingers_) {
                    if (ours == id) return true;
                }
                return false;
            };
            int id = kFirstTouchFinger;
            while (taken(id)) ++id;
            fingers_[f.fingerId] = id;
            input.touchBegin(id, where);
            return;
        }
        if (known == fingers_.end()) return;
        input.touchMove(known->second, where);
        if (f.type == SDL_FINGERUP) {
            input.touchEnd(known->second);
            fingers_.erase(known);
        }
    }

    const Window& window_;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

// The script's lines, one a frame until a `wait` or a click holds them.
class WindowScript {
public:
    WindowScript(std::vector<std::string> lines, const Window& window) : lines_(std::move(lines)), window_(window) {}

    // Runs what is due this frame; false once the session ends (quit, or the game quit).
    bool frame(PlayProgram& program) {
        for (auto it = due_.begin(); it != due_.end();) {
            if (--it->first > 0) {
                ++it;
                continue;
            }
            SDL_PushEvent(&it->second);
            it = due_.erase(it);
        }
        if (waitFrames_ > 0 && --waitFrames_ > 0) return true;
        while (next_ < lines_.size() && waitFrames_ == 0) {
            const std::string& line = lines_[next_++];
            const std::vector<std::string> w = PlaySession::words(PlaySession::commandPart(line));
            if (w.empty()) continue;
            std::cout << "> " << engine::escapeControlBytes(line) << "\n";
            if (w[0] == "wait" || w[0] == "click" || w[0] == "mouse-drag" || w[0] == "close") {
                own(w, program);
            } else if (!program.execute(line)) {
                return false;
            }
        }
        return true;
    }

private:
    void own(const std::vector<std::string>& w, PlayProgram& program) {
        double a = 0;
        if (w[0] == "wait") {
            if (w.size() != 2 || !PlaySession::toNumber(w[1], a) || a < 0 || a > 86400) {
                program.play().refuse("usage: wait SECONDS");
                return;
            }
            waitFrames_ = static_cast<int>(std::lround(a / kFrame));
        } else if (w[0] == "close") {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            waitFrames_ = 1;
        } else if (w[0] == "click") {
            // click X Y | click NAME
            const std::vector<std::string> where(w.begin() + 1, w.end());
            if (const auto at = pixelOf(where, program, kClickUsage)) gesture(*at, {0.0f, 0.0f}, 0);
        } else {
            // mouse-drag X Y DX DY SECONDS | mouse-drag NAME DX DY SECONDS
            double dx = 0, dy = 0, seconds = 0;
            const std::size_t n = w.size();
            const bool ok = (n == 5 || n == 6) && PlaySession::toNumber(w[n - 3], dx) && PlaySession::toNumber(w[n - 2], dy) &&
                            PlaySession::toNumber(w[n - 1], seconds) && seconds >= 0 && seconds <= 600;
            if (!ok) {
                program.play().refuse(kDragUsage);
                return;
            }
            const std::vector<std::string> where(w.begin() + 1, w.end() - 3);
            if (const auto at = pixelOf(where, program, kDragUsage)) {
                gesture(*at, {float(dx), float(dy)}, static_cast<int>(std::lround(seconds / kFrame)));
            }
        }
    }

    static constexpr const char* kClickUsage = "usage: click X Y | click NAME";
    static constexpr const char* kDragUsage = "usage: mouse-drag X Y DX DY SECONDS | mouse-drag NAME DX DY SECONDS";

    // The window pixel of `X Y`, or where a finger meets the named object; none (refused) without one.
    std::optional<glm::vec2> pixelOf(const std::vector<std::string>& where, PlayProgram& program, const char* usage) {
        double a = 0, b = 0;
        if (where.size() == 2 && PlaySession::toNumber(where[0], a) && PlaySession::toNumber(where[1], b)) {
            return glm::vec2{float(a), float(b)};
        }
        if (where.size() == 1) {
            const std::optional<glm::vec2> point = program.play().pointOf(where[0]);
            if (point) return toWindow(window_, program.runtime().screen(), *point);
            return std::nullopt;
        }
        program.play().refuse(usage);
        return std::nullopt;
    }

    // The button down this frame, moved by `by` the next, held `holdFrames` more, then up; the
    // script goes on once the game has seen it all. A click neither moves nor holds.
    void gesture(glm::vec2 at, glm::vec2 by, int holdFrames) {
        SDL_Event down = button(SDL_MOUSEBUTTONDOWN, at);
        SDL_PushEvent(&down);
        int frame = 1;
        if (by != glm::vec2(0.0f)) {
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.state = SDL_BUTTON_LMASK;
            move.motion.x = static_cast<Sint32>(std::lround(at.x + by.x));
            move.motion.y = static_cast<Sint32>(std::lround(at.y + by.y));
            due_.emplace_back(frame++, move);
        }
        frame += holdFrames;
        due_.emplace_back(frame, button(SDL_MOUSEBUTTONUP, at + by));
        waitFrames_ = frame + 1;
    }

    static SDL_Event button(Uint32 type, glm::vec2 windowPixel) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(windowPixel.x));
        e.button.y = static_cast<Sint32>(std::lround(windowPixel.y));
        return e;
    }

    std::vector<std::string> lines_;
    const Window& window_;
    std::size_t next_ = 0;
    int waitFrames_ = 0;
    std::vector<std::pair<int, SDL_Event>> due_;  // frames from now, the event then
};

std::optional<std::vector<std::string>> readScript(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        std::cerr << "offroad: cannot read the script " << file.string() << " (it is a directory)\n";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "offroad: cannot read the script " << file.string() << "\n";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF")) lines[0].erase(0, 3);
    return lines;
}

}  // namespace

glm::vec2 WindowView::toVirtual(glm::vec2 windowPoint) const {
    if (size.x <= 0 || size.y <= 0 || drawable.x <= 0 || drawable.y <= 0) return {0.0f, 0.0f};
    const glm::vec2 perUnit = glm::vec2(drawable) / glm::vec2(size);
    const glm::vec2 target{windowPoint.x * perUnit.x, float(drawable.y) - windowPoint.y * perUnit.y};
    return engine::gl::ScreenMap::fit(screen.x, screen.y, drawable.x, drawable.y).toVirtual(target);
}

glm::vec2 WindowView::toWindow(glm::vec2 virtualPixel) const {
    if (size.x <= 0 || size.y <= 0 || drawable.x <= 0 || drawable.y <= 0) return {0.0f, 0.0f};
    const glm::vec2 target = engine::gl::ScreenMap::fit(screen.x, screen.y, drawable.x, drawable.y).toTarget(virtualPixel);
    const glm::vec2 perUnit = glm::vec2(drawable) / glm::vec2(size);
    return {target.x / perUnit.x, (float(drawable.y) - target.y) / perUnit.y};
}

int windowCommand(PlayStart start, const std::optional<std::filesystem::path>& script, bool unpaced) {
    // The script is read before anything opens, so a wrong path touches nothing.
    std::vector<std::string> lines;
    if (script) {
        auto read = readScript(*script);
        if (!read) return 2;
        lines = std::move(*read);
    }
    // Likewise the font: a window whose texts cannot be drawn is not worth opening.
    const std::string font = fontSetting();
    if (const std::string why = fontProblem(font); !why.empty()) {
        std::cerr << "offroad: " << why << "; OFFROAD_FONT names the font to draw texts in\n";
        return 1;
    }
    SDL_SetMainReady();
    // The context from EGL, as the engine's own drawing library expects, also under X11.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    auto noDisplay = [](const std::string& why) {
        std::cerr << "offroad: no display to open a window on (" << why << "); `offroad play` plays without one\n";
        return 2;
    };
    const bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return noDisplay("DISPLAY is not set");
    // An X display alone: no Wayland library asked for a compositor that is not there.
    if (!asked && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // From here SDL's video (its D-Bus and display libraries) and the GL driver may hold what
    // they never free: the leak check at exit is theirs, not ours.
    engine::gl::noteDriverLoaded();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string why = SDL_GetError();
        SDL_Quit();
        return noDisplay(why);
    }
    Window window;
    // SDL falls back on windows nobody sees when no display answers.
    if (const std::string driver = SDL_GetCurrentVideoDriver(); !asked && (driver == "offscreen" || driver == "dummy")) {
        return noDisplay("none answers at DISPLAY " + std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""));
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window.window = SDL_CreateWindow("offroad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window.window) window.context = SDL_GL_CreateContext(window.window);
    if (!window.context) {
        std::cerr << "offroad: cannot make an OpenGL ES 3.0 context for the window (" << SDL_GetError() << ")\n";
        return 1;
    }
    SDL_GL_SetSwapInterval(1);  // vsync where the display has it; the loop paces itself anyway

    start.realtime = true;
    PlayProgram program(std::move(start));
    if (!program.launch()) return 1;
    Hands hands(window);
    WindowScript commands(std::move(lines), window);
    std::unique_ptr<engine::gl::FrameRenderer> renderer;
    int drawn = 0;  // the launch the renderer draws: a relaunch's runtime may reuse the address

    auto next = std::chrono::steady_clock::now();
    for (bool open = true; open;) {
        if (!commands.frame(program)) break;
        engine::Runtime& runtime = program.runtime();
        if (program.launches() != drawn) hands.forget();  // a relaunch: a new runtime, no finger down
        for (SDL_Event e; SDL_PollEvent(&e);) open = hands.handle(e, runtime) && open;
        if (!open) break;
        runtime.step(kFrame);
        if (runtime.hasQuit()) break;

        SDL_GL_MakeCurrent(window.window, window.context);
        if (program.launches() != drawn) {
            renderer = std::make_unique<engine::gl::FrameRenderer>(runtime, font);
            drawn = program.launches();
        }
        if (const glm::ivec2 d = window.drawableSize(); d.x > 0 && d.y > 0) renderer->draw(d.x, d.y);
        SDL_GL_SwapWindow(window.window);

        // Fixed frames of game time at the wall clock's pace; far behind (a stall), it starts over
        // rather than rushing to catch up.
        if (unpaced) continue;
        next += std::chrono::microseconds(16667);
        const auto now = std::chrono::steady_clock::now();
        if (now - next > std::chrono::milliseconds(250)) {
            next = now;
        } else {
            std::this_thread::sleep_until(next);
        }
    }
    SDL_GL_MakeCurrent(window.window, window.context);
    renderer.reset();
    const bool stored = program.close();
    if (!stored) return 1;
    return program.errors() == 0 ? 0 : 3;
}

}  // namespace app
