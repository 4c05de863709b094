#pragma once
#include "engine/math/Vector.h"

namespace engine {

/// Size of the drawing surface in pixels. The window sets it on every resize; without a window
/// it stays at a portrait phone's 1080 x 1920, so headless runs lay out the UI as a phone would.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  /// Width in pixels.
  static int width();
  /// Height in pixels.
  static int height();
  /// (width, height) in pixels.
  static Vector2 size();
  /// Sets the surface size (values below 1 are raised to 1).
  static void SetSize(int width, int height);
  /// Back to the default phone size (tests).
  static void ResetSize();
};

}  // namespace engine
