#include "Scripts/Debug/MakeScreenshotByMouseClick.h"

#include <cstdio>
#include <string>

#include "engine/content/Codec.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/services/ScreenCapture.h"

namespace {
constexpr int kSecondaryButton = 1;
}

// The shots go under the data folder: a path relative to wherever the game was started from
// could land anywhere, or nowhere writable.
std::string MakeScreenshotByMouseClick::NextPath() const {
  // Without a camera the shot still has the screen's size.
  const engine::Camera* cam = mainCamera ? mainCamera.get() : engine::Camera::main();
  const int w = cam ? cam->pixelWidth() : engine::Screen::width();
  const int h = cam ? cam->pixelHeight() : engine::Screen::height();
  // snprintf, not a formatting library: this one name would otherwise bring all of one in.
  char counter[16];
  std::snprintf(counter, sizeof counter, "%02d", _counter);
  return engine::Application::persistentDataPath() + "/Screenshots/Sreenshot" + counter + "_" +
         std::to_string(w) + "x" + std::to_string(h) + "__SceneID" +
         engine::SceneManager::GetActiveScene().name() + ".png";
}

void MakeScreenshotByMouseClick::Update() {
  if (!engine::Input::GetMouseButtonDown(kSecondaryButton)) return;
  engine::File::CreateDirectories(engine::Application::persistentDataPath() + "/Screenshots");
  engine::ScreenCapture::CaptureScreenshot(NextPath());
  ++_counter;
}

void MakeScreenshotByMouseClick::Bind(engine::Binder<MakeScreenshotByMouseClick>& b) {
  b.Field("mainCamera", &MakeScreenshotByMouseClick::mainCamera);
  b.Property("counter", &MakeScreenshotByMouseClick::counter);
}
