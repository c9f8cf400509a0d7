/*
 * Draws a runtime's screen off screen and writes it as a PNG, behind a play command. The command
 * checks its arguments and hands over to the snapshot object, which checks the font and makes the
 * context once, then picks a renderer for the launch, draws, reads the pixels back and writes
 * them. Context and renderer stay in one shared state between pictures, so a later picture of the
 * same launch reuses both.
 */
#include "app/snapshot_command.h"

#include "app/play_session.h"
#include "engine/core/runtime.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/render/gl/ui_font.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <vector>

namespace app {

std::string fontSetting() {
    const char* file = std::getenv("OFFROAD_FONT");
    // Set but empty counts as unset.
    return file && *file ? file : engine::gl::UiFont::kDefaultFile;
}

std::string fontProblem(const std::string& file) {
    // Cleared first, so that an error left by an earlier call is not reported as the reason here.
    errno = 0;
    if (!std::ifstream(file, std::ios::binary)) {
        return "cannot read the font " + file + " (" + (errno ? std::strerror(errno) : "it cannot be opened") + ")";
    }
    // A trial load, thrown away on return: the renderer is given the file name, not this font.
    engine::gl::UiFont font;
    if (std::string why; !font.load(file, why)) return "cannot read the font " + file + " (it is not a font)";
    return {};
}

struct Snapshots::Drawing {
    std::string fontFile = fontSetting();
    std::unique_ptr<engine::gl::OffscreenTarget> target;
    std::unique_ptr<engine::gl::FrameRenderer> renderer;
    int drawn = 0;  // the launch whose runtime the renderer draws
    std::string failed;  // why nothing can be drawn: not tried again

    ~Drawing() {
        // Without a target there is no renderer either, as one is made only after prepare()
        // succeeds.
        if (!target) return;
        engine::gl::KeepCurrentContext keep;
        // The renderer's buffers are deleted in their own context.
        target->bind(target->width(), target->height());
        renderer.reset();
        target.reset();
    }
};

Snapshots::Snapshots() : drawing_(std::make_unique<Drawing>()) {}
Snapshots::~Snapshots() = default;

std::string Snapshots::prepare() {
    Drawing& d = *drawing_;
    // Runs its body until it has either a target or a reason; after that, calls just return the
    // stored result.
    if (d.failed.empty() && !d.target) {
        d.failed = fontProblem(d.fontFile);
        if (d.failed.empty()) {
            engine::gl::KeepCurrentContext keep;
            std::string why;
            // The size is provisional: write() binds the target again at the picture's size.
            d.target = engine::gl::OffscreenTarget::create(16, 16, why);
            if (!d.target) d.failed = "cannot draw: " + (why.empty() ? std::string("no drawing context") : why);
        }
    }
    return d.failed;
}

std::string Snapshots::write(engine::Runtime& runtime, int launch, const std::filesystem::path& file, int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return "a picture is 1 to " + std::to_string(kMaxSide) + " pixels each way, not " + std::to_string(width) + "x" +
               std::to_string(height);
    }
    if (std::string why = prepare(); !why.empty()) return why;
    Drawing& d = *drawing_;
    engine::gl::KeepCurrentContext keep;
    if (d.drawn != launch || !d.renderer) {
        d.target->bind(d.target->width(), d.target->height());
        d.renderer.reset();  // its buffers go while its context is current
        d.renderer = std::make_unique<engine::gl::FrameRenderer>(runtime, d.fontFile);
        d.drawn = launch;
    }
    // A failure here is not kept in `failed`, so the next picture tries again, perhaps at a
    // smaller size.
    if (std::string why = d.target->bind(width, height); !why.empty()) return "cannot draw: " + why;
    d.renderer->draw(width, height);
    return engine::gl::writePng(file.string(), width, height, d.target->readPixels());
}

void addSnapshotCommand(PlaySession& play, int launch) {
    // Shared with the handler, which keeps the context alive between commands after this function
    // returns.
    auto snapshots = std::make_shared<Snapshots>();
    play.addCommand("snapshot", [snapshots, launch](const std::vector<std::string>& args, std::ostream& out) -> std::string {
        constexpr int kMaxSide = Snapshots::kMaxSide;
        double w = 1920, h = 1080;
        const bool sized = args.size() == 3;
        // The range is tested before the casts, since converting a double too large for int is
        // undefined. The casts then catch fractions: 640.5 becomes 640, differs, and is refused.
        if ((args.size() != 1 && !sized) || args[0].empty() ||
            (sized && (!PlaySession::toNumber(args[1], w) || !PlaySession::toNumber(args[2], h) || w < 1 || h < 1 ||
                       w > kMaxSide || h > kMaxSide || w != static_cast<int>(w) || h != static_cast<int>(h)))) {
            return "usage: snapshot FILE [WIDTH HEIGHT] (1 to " + std::to_string(kMaxSide) + " pixels each)";
        }
        const int width = static_cast<int>(w), height = static_cast<int>(h);
        if (std::string why = snapshots->write(engine::Runtime::current(), launch, args[0], width, height); !why.empty()) {
            return "snapshot: " + why;
        }
        out << "snapshot: " << args[0] << " (" << width << "x" << height << ")\n";
        return {};
    });
}

}  // namespace app
