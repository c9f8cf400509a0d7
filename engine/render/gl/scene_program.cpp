/*
 * Keeps the GLSL sources of the mesh and sky programs, links each and looks up its uniform
 * locations, and describes SceneVertex to GL. A link that fails is logged and leaves the id at 0
 * with the locations at -1, so the id tells whether a program can be used. A GL context must be
 * current for each of these calls.
 */
#include "engine/render/gl/scene_program.h"

#include "engine/core/log.h"
#include "engine/render/gl/shader_program.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

namespace engine::gl {

namespace {

constexpr const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec4 vColour;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vColour = aColour;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// uSunDirection is the way the light travels, hence the minus. With uLit at 1 a face square to the
// sun gets 0.35 + 0.75 = 1.10, cut back to 1 by the min, and one turned away keeps 0.35; with uLit
// at 0 the colour passes unchanged. The normal is normalised here because interpolation shortens
// it.
constexpr const char* kSceneFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColour;
uniform vec4 uTint;
uniform vec3 uSunDirection;
uniform float uLit;
out vec4 fragColour;
void main() {
    vec4 base = vColour * uTint;
    float sun = max(dot(normalize(vNormal), -uSunDirection), 0.0);
    float light = mix(1.0, 0.35 + 0.75 * sun, uLit);
    fragColour = vec4(min(base.rgb * light, vec3(1.0)), base.a);
}
)";

// Positions are already in clip space: y from -1 to 1 becomes a height from 0 to 1. The depth of
// 0.9999 sits just inside the far plane, so the sky is not clipped.
constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out float vHeight;
void main() {
    vHeight = aPosition.y * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.9999, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColour;
void main() { fragColour = vec4(mix(uBottom, uTop, vHeight), 1.0); }
)";

unsigned link(const char* vertex, const char* fragment) {
    std::string why;
    const unsigned program = linkProgram(vertex, fragment, why);
    if (!program) Log::current().error("scene shader: " + why);
    return program;
}

}  // namespace

SceneProgram makeSceneProgram() {
    SceneProgram p;
    p.id = link(kSceneVertex, kSceneFragment);
    if (!p.id) return p;
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.model = glGetUniformLocation(p.id, "uModel");
    p.normalMatrix = glGetUniformLocation(p.id, "uNormalMatrix");
    p.tint = glGetUniformLocation(p.id, "uTint");
    p.sunDirection = glGetUniformLocation(p.id, "uSunDirection");
    p.lit = glGetUniformLocation(p.id, "uLit");
    return p;
}

SkyProgram makeSkyProgram() {
    SkyProgram p;
    p.id = link(kSkyVertex, kSkyFragment);
    if (!p.id) return p;
    p.top = glGetUniformLocation(p.id, "uTop");
    p.bottom = glGetUniformLocation(p.id, "uBottom");
    return p;
}

// Each pointer call records the buffer bound at that moment, so both the vertex array and the
// buffer must be bound first. Locations 0, 1 and 2 match the layout qualifiers in kSceneVertex.
void setSceneVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, colour)));
}

}  // namespace engine::gl
