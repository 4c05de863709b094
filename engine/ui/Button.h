#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A pressable element. A press that starts on the button and is released over it clicks it
/// (onClick); sliding off before lifting the finger cancels, as phone users expect. While held
/// the target graphic is tinted pressedColor; while not interactable, disabledColor.
class Button : public Component {
 public:
  /// A button that is not interactable takes presses but ignores them (they do not fall through).
  bool interactable = true;
  Event onClick;
  /// The graphic that shows the button's state; the Graphic on the same object when unset.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// interactable, active and enabled, and allowed by every CanvasGroup above.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  /// Clicks now when interactable (what the input script's tap does); true when it clicked.
  bool Click();
  /// Click() for authored listeners.
  void Press() { Click(); }
  /// True while a pointer that started on the button is held over it.
  bool isPressed() const { return _pressed; }
  /// The graphic the tint goes to, or nullptr.
  Graphic* graphic() const;
  /// The tint for the current state.
  Color currentTint() const;

  void LateUpdate() override;
  static void Bind(Binder<Button>& b);

  /// Called on every click of every button, before its onClick (the game's tap sound, from
  /// one place rather than from each screen); an empty function for none.
  static void SetClickListener(std::function<void(const Button&)> listener);

 protected:
  /// Engine hook: joins the interface and shows the current tint.
  void JoinSystems() final;
  /// Engine hook: a button switched off lets go and shows its graphic untinted.
  void LeaveSystems() final;

 private:
  friend class UiSystem;
  bool _pressed = false;
  // What LateUpdate asks for every frame, looked up again only when the hierarchy changes.
  mutable Ref<Graphic> _graphic;
  mutable uint64_t _graphicVersion = 0;
  mutable CanvasGroupChain _groups;
};

}  // namespace engine
