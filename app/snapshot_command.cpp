#include "app/snapshot_command.h"

#include "app/play_session.h"
#include "engine/core/runtime.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

namespace app {

struct Snapshots::Drawing {
    std::unique_ptr<engine::gl::OffscreenTarget> target;
    std::unique_ptr<engine::gl::FrameRenderer> renderer;
    engine::Runtime* drawn = nullptr;  // the runtime the renderer draws
    std::string failed;  // why no context could be made: not tried again

    ~Drawing() {
        // The renderer's buffers are deleted in their own context, whichever is current now.
        if (target && renderer) target->bind(target->width(), target->height());
        renderer.reset();
    }
};

Snapshots::Snapshots() : drawing_(std::make_unique<Drawing>()) {}
Snapshots::~Snapshots() = default;

std::string Snapshots::write(engine::Runtime& runtime, const std::filesystem::path& file, int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return "a picture is 1 to " + std::to_string(kMaxSide) + " pixels each way, not " + std::to_string(width) + "x" +
               std::to_string(height);
    }
    Drawing& d = *drawing_;
    if (!d.failed.empty()) return "cannot draw: " + d.failed;
    if (!d.target) {
        d.target = engine::gl::OffscreenTarget::create(width, height, d.failed);
        if (!d.target) {
            if (d.failed.empty()) d.failed = "no drawing context";
            return "cannot draw: " + d.failed;
        }
    }
    if (d.drawn != &runtime) {
        d.renderer.reset();  // its buffers go while its context is current
        d.target->bind(width, height);
        d.renderer = std::make_unique<engine::gl::FrameRenderer>(runtime);
        d.drawn = &runtime;
    }
    // Another context (the window's) may have been made current since the last picture.
    d.target->bind(width, height);
    d.renderer->draw(width, height);
    const std::vector<std::uint8_t> pixels = d.target->readPixels();
    errno = 0;
    std::string why = engine::gl::writePng(file.string(), width, height, pixels);
    if (!why.empty() && errno != 0) why += std::string(" (") + std::strerror(errno) + ")";
    return why;
}

void addSnapshotCommand(PlaySession& play) {
    auto snapshots = std::make_shared<Snapshots>();
    play.addCommand("snapshot", [snapshots](const std::vector<std::string>& args, std::ostream& out) -> std::string {
        constexpr int kMaxSide = Snapshots::kMaxSide;
        double w = 1920, h = 1080;
        const bool sized = args.size() == 3;
        if ((args.size() != 1 && !sized) || args[0].empty() ||
            (sized && (!PlaySession::toNumber(args[1], w) || !PlaySession::toNumber(args[2], h) || w < 1 || h < 1 ||
                       w > kMaxSide || h > kMaxSide || w != static_cast<int>(w) || h != static_cast<int>(h)))) {
            return "usage: snapshot FILE [WIDTH HEIGHT] (1 to " + std::to_string(kMaxSide) + " pixels each)";
        }
        const int width = static_cast<int>(w), height = static_cast<int>(h);
        if (std::string why = snapshots->write(engine::Runtime::current(), args[0], width, height); !why.empty()) {
            return "snapshot: " + why;
        }
        out << "snapshot: " << args[0] << " (" << width << "x" << height << ")\n";
        return {};
    });
}

}  // namespace app
