#pragma once

class Runner;

/// The native window: GLFW with an OpenGL ES 3.0 context, fixed simulation steps at the
/// runner's frame time, drawing at the display rate, GLFW input fed into engine::Input, pause
/// on focus loss or iconify, screenshots.
struct WindowHost {
  /// True when a display can be opened (an X11 or Wayland session, Xvfb included).
  static bool DisplayAvailable();
  /// Opens the window and runs until it is closed or the runner finishes; returns the exit code.
  static int Run(Runner& runner);
};
