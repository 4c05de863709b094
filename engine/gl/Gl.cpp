/*
 * Builds shader programs and reports GL errors. BuildProgram passes both sources through Compile
 * with the same defines, then links them; any failure deletes the objects made so far, leaves the
 * driver's log in the error string and returns 0. CheckGlError stands apart and empties the
 * context's pending errors into one log line.
 */
#include "engine/gl/Gl.h"

#include <vector>

#include "engine/core/Debug.h"

namespace render {

namespace {
GLuint Compile(GLenum kind, const char* source, const std::string& defines, std::string& error) {
  GLuint s = glCreateShader(kind);
  // GLSL ES wants #version on the very first line, so the defines can only come after it.
  std::string text = "#version 300 es\n" + defines + source;
  const char* p = text.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                    const std::string& defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool CheckGlError(const char* where) {
  GLenum e = glGetError();
  if (e == GL_NO_ERROR) return false;
  char buf[96];
  std::snprintf(buf, sizeof buf, "GL error 0x%04x in %s", e, where);
  engine::Debug::LogError(buf);
  // Only the first code is logged; the rest are drained so that a later check does not blame its
  // own caller for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  return true;
}

}  // namespace render
