#include "engine/ui/Button.h"

#include "engine/content/Codec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::Bind(Binder<Button>& b) {
  b.Field("interactable", &Button::interactable);
  b.Field("onClick", &Button::onClick);
  b.Field("targetGraphic", &Button::targetGraphic);
  b.Field("normalColor", &Button::normalColor);
  b.Field("pressedColor", &Button::pressedColor);
  b.Field("disabledColor", &Button::disabledColor);
  b.Method("Press", &Button::Press);
  b.Method("SetInteractable", &Button::SetInteractable);
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && _groups.AllowsInteraction(gameObject());
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  const uint64_t version = GameObject::hierarchyVersion();
  if (_graphicVersion != version || _graphic.dead()) {
    _graphic = Ref<Graphic>(GetComponent<Graphic>());
    _graphicVersion = version;
  }
  return _graphic.get();
}

Color Button::currentTint() const {
  if (!IsInteractable()) return disabledColor;
  return _pressed ? pressedColor : normalColor;
}

void Button::JoinSystems() {
  UiSystem::Ensure();
  if (Graphic* g = graphic()) g->SetTint(currentTint());
}

void Button::LateUpdate() {
  if (Graphic* g = graphic()) g->SetTint(currentTint());
}

void Button::LeaveSystems() {
  _pressed = false;
  // A button switched off no longer drives its graphic, which must not stay stuck pressed.
  if (Graphic* g = graphic()) g->SetTint(Color::White());
}

}  // namespace engine
