/*
 * Uploads the caller's segment end points on each call and draws them twice, split by the depth
 * already in the target. Init must have succeeded before Draw, which relies on the program, vertex
 * array and buffer made there. The GL context must be current when the painter is destroyed.
 */
#include "engine/gl/LinePainter.h"

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {
const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
void main() {
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* kLineFragment = R"(
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = uColor;
}
)";
}  // namespace

LinePainter::~LinePainter() {
  if (_program) glDeleteProgram(_program);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool LinePainter::Init(std::string& error) {
  _program = BuildProgram(kLineVertex, kLineFragment, error);
  if (!_program) return false;
  _matrix = glGetUniformLocation(_program, "uMatrix");
  _color = glGetUniformLocation(_program, "uColor");
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glEnableVertexAttribArray(0);
  // The vertex array records whichever buffer is bound when the pointer is set, so the buffer is
  // bound first and Draw need not describe the layout again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(engine::Vector3)), nullptr);
  glBindVertexArray(0);
  return true;
}

void LinePainter::Draw(const std::vector<engine::Vector3>& lineEnds, const engine::Matrix4& viewProjection,
                       const engine::Color& color) {
  if (lineEnds.size() < 2) return;
  glUseProgram(_program);
  glUniformMatrix4fv(_matrix, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineEnds.size() * sizeof(engine::Vector3)),
               lineEnds.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  // Depth is tested but not written, so lines never hide one another and the second pass still
  // compares with the scene's own depth.
  glDepthMask(GL_FALSE);
  // An odd last point has no partner and is dropped: 5 points give 5 / 2 * 2 = 4, two segments.
  const auto count = static_cast<GLsizei>(lineEnds.size() / 2 * 2);
  // Behind the scene first, fainter; then in front at full strength.
  glDepthFunc(GL_GREATER);
  glUniform4f(_color, color.r, color.g, color.b, color.a / 3.0f);
  glDrawArrays(GL_LINES, 0, count);
  glDepthFunc(GL_LEQUAL);
  glUniform4f(_color, color.r, color.g, color.b, color.a);
  glDrawArrays(GL_LINES, 0, count);
  glBindVertexArray(0);
  _drawCalls += 2;
}

}  // namespace render
