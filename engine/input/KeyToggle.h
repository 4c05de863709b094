#pragma once
#include <cstdint>

#include "engine/input/Input.h"

namespace engine {

/// An on/off switch that each press of a key flips, for code that looks less often than the
/// game steps (a window that draws once for several frames, or several times for one): every
/// press counts exactly once, however the looks and the frames fall.
class KeyToggle {
 public:
  /// Starts `on` or off; presses made before it was made do not count.
  explicit KeyToggle(Key key, bool on = false) : _key(key), _on(on), _seen(Input::pressCount(key)) {}
  /// Flips once for each press since the last call; returns whether the switch is on.
  bool Update();
  bool on() const { return _on; }

 private:
  Key _key;
  bool _on;
  uint32_t _seen;
};

}  // namespace engine
