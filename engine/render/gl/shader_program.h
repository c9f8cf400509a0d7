#pragma once
// Compiles and links one OpenGL ES program from its two shader sources (a context current).

#include <string>

namespace engine::gl {

// The program's name, or 0 with what the driver said in `why`.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource, std::string& why);

}  // namespace engine::gl
