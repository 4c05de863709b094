#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Codec.h"
#include "engine/state/RunState.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Bind(Binder<Canvas>& b) {
  b.Field("renderMode", &Canvas::renderMode);
  b.Field("referenceResolution", &Canvas::referenceResolution);
  b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  b.Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {
struct InterfaceScale {
  float scale = 1.0f;
};
}  // namespace

void Canvas::SetInterfaceScale(float scale) {
  RunState::Get<InterfaceScale>().scale = glm::clamp(scale, 0.5f, 2.0f);
}
float Canvas::interfaceScale() {
  return RunState::Get<InterfaceScale>().scale;
}

float Canvas::ScaleFactor(Vector2 screen) const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  // Blending in log space keeps the scale symmetric: a screen twice as wide and half as tall
  // as the reference gives 1 at match 0.5, where a linear blend would give 1.25.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float m = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float base = std::exp2(logW + (logH - logW) * m);
  const float size = interfaceScale();
  if (size <= 1.0f) return base * size;
  // Growing stops where the reference width would no longer fit across the screen: interfaces
  // are authored edge to edge at that width, and a larger one would run off both sides.
  const float room = std::max(1.0f, screen.x / (referenceResolution.x * base));
  return base * std::min(size, room);
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return *root;
}

bool Canvas::isRootCanvas() const {
  return &const_cast<Canvas*>(this)->rootCanvas() == this;
}

void Canvas::JoinSystems() {
  UiSystem::Ensure();
}

}  // namespace engine
