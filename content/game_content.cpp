#include "content/game_content.h"

#include "engine/core/runtime.h"

namespace content {

void registerContent(engine::Runtime& runtime) {
    runtime.scenes().add("Menu", [] {});
}

}  // namespace content
