#pragma once
// OpenGL ES 3.0 only: the same calls must work on WebGL2.
#include <GLES3/gl3.h>

#include <string>

namespace render {

/// Compiles and links a program from GLSL ES 3.00 sources (without their #version line, which
/// is added, followed by `defines`); returns 0 and fills `error` on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                    const std::string& defines = "");

/// Logs any pending GL error under `where`; true when there was one.
bool CheckGlError(const char* where);

}  // namespace render
