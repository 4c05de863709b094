#pragma once
#include "engine/core/Component.h"

/// The player's character. (Movement lands with the character work; the game manager only
/// needs the switch and the stop.)
class Character : public engine::Component {
 public:
  /// When false the character ignores the joystick entirely.
  bool canMove = true;
  /// Switches the run animation off; movement state is left as it is.
  void Stop();
  int stopCount() const { return _stopCount; }

  static void Bind(engine::Binder<Character>& b);

 private:
  int _stopCount = 0;
};
