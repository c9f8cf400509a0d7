/*
 * Compiles the vertex shader, then the fragment shader, and links them into a program that the
 * caller owns. A failure at any stage deletes what was made so far, puts the driver's log in `why`
 * and returns 0.
 */
#include "engine/render/gl/shader_program.h"

#include <GLES3/gl3.h>

namespace engine::gl {

namespace {

GLuint compile(GLenum kind, const char* source, std::string& why) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // Zeroed, so it reads as an empty string if the driver writes nothing; a longer log is cut to
    // 511 characters.
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    why = std::string(kind == GL_VERTEX_SHADER ? "the vertex shader" : "the fragment shader") + " does not compile: " + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

unsigned linkProgram(const char* vertexSource, const char* fragmentSource, std::string& why) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    // Skipped after a vertex failure, so `why` keeps the first reason.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, why) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go with the program, so its name is
    // the only one left to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char log[512] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    why = std::string("the program does not link: ") + log;
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine::gl
