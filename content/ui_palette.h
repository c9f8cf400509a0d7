#pragma once
// The colours the canvases' sprites are shown in: the sprites have no pixels, so each name
// content puts on an image is registered once with the colour a renderer draws it in.

namespace engine {
class Runtime;
}

namespace content {

// Adds every sprite the scenes name to the runtime's media; a name already there is kept.
void registerUiPalette(engine::Runtime& runtime);

}  // namespace content
