#include "game/hub/animationtexture.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"

void Animationtexture::start() {
    // The renderer's own copy: scrolling must not reach every object sharing the material.
    auto* renderer = getComponent<engine::Renderer>();
    if (renderer) mat = renderer->material();
    if (!mat) Debug::LogWarning("'" + gameObject().name + "' has no material to scroll; its texture stays still");
}

void Animationtexture::lateUpdate() {
    uvOffset += Animationspeed * Time::deltaTime();
    if (mat) mat->mainTextureOffset = uvOffset;
}
