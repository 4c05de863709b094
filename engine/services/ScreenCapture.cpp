/*
 * Forwards a screenshot request to the one handler kept in a RunState slot; before SetHandler, or
 * after RunState::Reset, the slot is empty and requests are dropped.
 */
#include "engine/services/ScreenCapture.h"

#include "engine/state/RunState.h"

namespace engine {

namespace {
struct CaptureHandler {
  std::function<void(const std::string&)> handler;
};
std::function<void(const std::string&)>& Handler() {
  return RunState::Get<CaptureHandler>().handler;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
  if (Handler()) Handler()(path);
}
void ScreenCapture::SetHandler(std::function<void(const std::string&)> h) {
  Handler() = std::move(h);
}

}  // namespace engine
