#include "engine/input/KeyToggle.h"

namespace engine {

bool KeyToggle::Update() {
  const uint32_t now = Input::pressCount(_key);
  // Unsigned difference: right across the counter's wrap too.
  if ((now - _seen) % 2 == 1) _on = !_on;
  _seen = now;
  return _on;
}

}  // namespace engine
