#include "engine/services/ScreenCapture.h"

namespace engine {

namespace {
std::function<void(const std::string&)>& Handler() {
  static std::function<void(const std::string&)> h;
  return h;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
  if (Handler()) Handler()(path);
}
void ScreenCapture::SetHandler(std::function<void(const std::string&)> h) {
  Handler() = std::move(h);
}

}  // namespace engine
