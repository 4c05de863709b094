/*
 * Works out the tint afresh in every LateUpdate from the interactable test and the pressed flag,
 * so changing either needs no colour update of its own. Click runs the same test before it calls
 * the shared listener and then onClick. The graphic and the groups above are cached by hierarchy
 * version to keep this cheap.
 */
#include "engine/ui/Button.h"

#include "engine/content/Codec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::function<void(const Button&)>& ClickListener() {
  // Built on first use, so it exists even for a caller that runs during static initialisation.
  static std::function<void(const Button&)> listener;
  return listener;
}
}  // namespace

void Button::SetClickListener(std::function<void(const Button&)> listener) {
  ClickListener() = std::move(listener);
}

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
  if (ClickListener()) ClickListener()(*this);
  onClick.Invoke();
  return true;
}

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  const uint64_t version = GameObject::hierarchyVersion();
  // Losing a component need not move the version on, so a dead ref is tested for separately.
  if (_graphicVersion != version || _graphic.dead()) {
    _graphic = Ref<Graphic>(GetComponent<Graphic>());
    _graphicVersion = version;
  }
  return _graphic.get();
}

Color Button::currentTint() const {
  // Disabled wins over pressed: a button locked while held shows disabledColor.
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
  // Otherwise JoinSystems would show pressedColor when the button is switched on again.
  _pressed = false;
  // A button switched off no longer drives its graphic, which must not stay stuck pressed.
  if (Graphic* g = graphic()) g->SetTint(Color::White());
}

}  // namespace engine
