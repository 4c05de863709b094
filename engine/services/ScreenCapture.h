#pragma once
#include <functional>
#include <string>

namespace engine {

/// Screen capture: a PNG of the next drawn frame. A no-op while no renderer is installed
/// (headless runs).
struct ScreenCapture {
  static void CaptureScreenshot(const std::string& path);
  /// The renderer installs the function that takes the shot.
  static void SetHandler(std::function<void(const std::string&)> h);
};

}  // namespace engine
