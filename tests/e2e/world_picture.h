#pragma once
// The world alone in a picture: every camera drawn with the canvases off for that one frame, so
// no part of the heads-up display hides what a test looks for.

#include "engine/core/runtime.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

#include <cstdint>
#include <vector>

namespace e2e {

// RGBA rows from the top; the canvases shown before are shown again after.
inline std::vector<std::uint8_t> drawWorldAlone(engine::Runtime& runtime, engine::gl::OffscreenTarget& target,
                                                engine::gl::FrameRenderer& renderer, int width, int height) {
    std::vector<engine::Canvas*> shown;
    for (engine::Canvas* canvas : runtime.ui().canvasesInDrawOrder()) {
        if (canvas->enabled()) shown.push_back(canvas);
    }
    for (engine::Canvas* canvas : shown) canvas->setEnabled(false);
    target.bind(width, height);
    renderer.draw(width, height);
    for (engine::Canvas* canvas : shown) canvas->setEnabled(true);
    return target.readPixels();
}

}  // namespace e2e
