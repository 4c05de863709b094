#pragma once
#include <cstdint>

namespace engine {

/// Frame time of the current engine.
struct Time {
  /// Seconds of the current frame (fixed, 1/60 unless the runner says otherwise).
  static float deltaTime();
  /// Game time at the current frame.
  static float time();
  /// Frames run so far.
  static uint64_t frameCount();
};

}  // namespace engine
