#pragma once
#include <string>

class Runner;

/// The browser page around the game (web build only): the canvas kept at the page's size times
/// the render scale, fingers and the mouse fed into engine::Input from the page's own
/// events (GLFW's port reports touches without positions), and the game paused and saved when
/// the page is hidden, as a phone does when the player switches apps.
class WebEvents {
 public:
  /// Listens to the page's touch, mouse, resize and visibility events for this run.
  static void Install(Runner& runner);
  /// Stops listening (the run ended).
  static void Uninstall();
  /// Sizes the canvas's drawing buffer to its place on the page at the render scale's pixels
  /// per CSS pixel (see RenderScale: the device's ratio when it holds the frame rate).
  static void FitCanvas();
  /// A fixed number of pixels per CSS pixel (at most the device's), or 0 to follow the
  /// measured frame rate; the player's render-scale setting lands here.
  static void SetRenderScale(double ratio);
  /// The smallest font a world-space label is drawn at, in drawing-buffer pixels: a fixed size
  /// in CSS pixels, so a label reads the same at any render scale and in either orientation.
  static float MinimumWorldTextPixels();
  static constexpr float kMinimumWorldTextCss = 14.0f;
  /// The canvas's drawing buffer in pixels.
  static void CanvasSize(int& width, int& height);
  /// Marks a drawn frame; the first one takes the page's loading screen away and notes the
  /// time since the page began loading (Module.hkFirstFrameMs).
  static void FrameDrawn();
  /// Shows a message over the page in place of the game.
  static void ShowError(const std::string& text);
};
