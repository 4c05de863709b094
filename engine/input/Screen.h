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

  /// Share of the surface's width and of its height that the 3D world is drawn at before it is
  /// stretched over the surface (1: every pixel; 0.75 draws 56 % of the pixels, 0.5 a quarter).
  /// The interface is always drawn at the full size. A phone whose GPU cannot fill its screen
  /// 60 times a second keeps its frame rate this way; the player's settings set it.
  static float renderScale();
  /// Sets the render scale: above 1 is 1, between 0 and 0.25 is 0.25, and 0, below or NaN is 1.
  static void SetRenderScale(float scale);
};

}  // namespace engine
