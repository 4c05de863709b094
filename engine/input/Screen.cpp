/*
 * Keeps the surface's size and render scale in one run-state record; the setters clamp values
 * before storing them, so a reader never gets a zero or negative size.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/state/RunState.h"

namespace engine {

namespace {
struct Surface {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float renderScale = 1.0f;
};
Surface& TheSurface() {
  return RunState::Get<Surface>();
}
}  // namespace

int Screen::width() {
  return TheSurface().width;
}
int Screen::height() {
  return TheSurface().height;
}
Vector2 Screen::size() {
  return {static_cast<float>(TheSurface().width), static_cast<float>(TheSurface().height)};
}
void Screen::SetSize(int width, int height) {
  TheSurface().width = std::max(1, width);
  TheSurface().height = std::max(1, height);
}
// The render scale keeps its value.
void Screen::ResetSize() {
  SetSize(kDefaultWidth, kDefaultHeight);
}
float Screen::renderScale() {
  return TheSurface().renderScale;
}
void Screen::SetRenderScale(float scale) {
  // NaN fails every comparison and so ends at 1; 0.1 passes only the second test and becomes 0.25.
  TheSurface().renderScale =
      scale >= 0.25f && scale <= 1.0f ? scale : (scale > 0.0f && scale < 0.25f ? 0.25f : 1.0f);
}

}  // namespace engine
