#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// Base of the UI elements that draw something (Image, Text). Drawn with
/// color x tint, its alpha also multiplied by the CanvasGroups above it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Whether presses can land on this element (decorations usually switch it off).
  bool raycastTarget = true;

  /// Multiplier a Button puts on its target graphic (pressed, disabled); white otherwise.
  Color tint() const { return _tint; }
  void SetTint(Color c) { _tint = c; }

  ~Graphic() override = 0;
  static void Bind(Binder<Graphic>& b);

 protected:
  /// Engine hook: makes sure the interface system runs.
  void JoinSystems() final;

 private:
  Color _tint = Color::White();
};

}  // namespace engine
