#pragma once
#include "engine/core/Component.h"

/// A screen that lists buttons of type B (the academy's buildings, the tools): a button's
/// press selects the button there. The buttons reach their screen only through this, so the
/// screen includes its buttons and not the other way round.
template <class B>
class ButtonScreen : public engine::Component {
 public:
  /// Selects `button` on the screen.
  virtual void SelectButton(B& button) = 0;
};
