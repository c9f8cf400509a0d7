#include "app/snapshot_command.h"

#include "app/play_session.h"
#include "engine/core/runtime.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr int kMaxSide = 8192;

struct Drawing {
    std::unique_ptr<engine::gl::OffscreenTarget> target;
    std::unique_ptr<engine::gl::FrameRenderer> renderer;
    std::string failed;  // why no context could be made: not tried again
};

}  // namespace

void addSnapshotCommand(PlaySession& play) {
    auto drawing = std::make_shared<Drawing>();
    play.addCommand("snapshot", [drawing](const std::vector<std::string>& args, std::ostream& out) -> std::string {
        double w = 1920, h = 1080;
        const bool sized = args.size() == 3;
        if ((args.size() != 1 && !sized) || args[0].empty() ||
            (sized && (!PlaySession::toNumber(args[1], w) || !PlaySession::toNumber(args[2], h) || w < 1 || h < 1 ||
                       w > kMaxSide || h > kMaxSide || w != static_cast<int>(w) || h != static_cast<int>(h)))) {
            return "usage: snapshot FILE [WIDTH HEIGHT] (1 to " + std::to_string(kMaxSide) + " pixels each)";
        }
        const int width = static_cast<int>(w), height = static_cast<int>(h);
        if (!drawing->failed.empty()) return "cannot draw: " + drawing->failed;
        if (!drawing->target) {
            drawing->target = engine::gl::OffscreenTarget::create(width, height, drawing->failed);
            if (!drawing->target) return "cannot draw: " + drawing->failed;
            drawing->renderer = std::make_unique<engine::gl::FrameRenderer>(engine::Runtime::current());
        }
        drawing->target->bind(width, height);
        drawing->renderer->draw(width, height);
        if (std::string why = engine::gl::writePng(args[0], width, height, drawing->target->readPixels()); !why.empty()) {
            return "snapshot: " + why;
        }
        out << "snapshot: " << args[0] << " (" << width << "x" << height << ")\n";
        return {};
    });
}

}  // namespace app
