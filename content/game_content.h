#pragma once
// Everything the editor would have produced: scenes, templates, the asset container. The program
// and the end-to-end tests register it on a fresh runtime.

namespace engine {
class Runtime;
}

namespace content {

// Registers the scenes (the menu first, as build index 0) and fills the asset catalog.
void registerContent(engine::Runtime& runtime);

}  // namespace content
