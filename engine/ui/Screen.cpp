#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::width() {
  return g_width;
}
int Screen::height() {
  return g_height;
}
Vector2 Screen::size() {
  return {static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::SetSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}
void Screen::ResetSize() {
  SetSize(kDefaultWidth, kDefaultHeight);
}

}  // namespace engine
