/*
 * Keeps the surface size in one RunState entry that all getters read and SetSize alone writes;
 * ResetSize goes through it too, so both sides stay at least 1 and can be divided by.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/state/RunState.h"

namespace engine {

namespace {
struct Surface {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};
Surface& S() {
  return RunState::Get<Surface>();
}
}  // namespace

int Screen::width() {
  return S().width;
}
int Screen::height() {
  return S().height;
}
Vector2 Screen::size() {
  return {static_cast<float>(S().width), static_cast<float>(S().height)};
}
void Screen::SetSize(int width, int height) {
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}
void Screen::ResetSize() {
  SetSize(kDefaultWidth, kDefaultHeight);
}

}  // namespace engine
