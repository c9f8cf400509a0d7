#pragma once
// The canvases over the world: every drawn graphic in the event system's draw order, at its
// rect transform's place on the virtual screen, mapped to the target.

#include "engine/render/gl/frame_renderer.h"

namespace engine {
class Runtime;
}

namespace engine::gl {

class UiPass {
public:
    explicit UiPass(Runtime& runtime);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const ScreenMap& map);

private:
    Runtime& runtime_;
};

}  // namespace engine::gl
