#include "window/WebEvents.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "RenderScale.h"
#include "Runner.h"
#include "WebStorage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

using engine::Input;

namespace {

constexpr const char* kCanvas = "#canvas";
Runner* gRunner = nullptr;

// Fingers (and mouse buttons) down now. The drawing buffer is not resized under them: a stick
// held at a point in pixels would see its finger jump to a point the new size puts elsewhere.
int gPointersDown = 0;
bool gRefitPending = false;

RenderScale& Scale() {
  static RenderScale scale(emscripten_get_device_pixel_ratio());
  return scale;
}

// Page (CSS) pixels relative to the canvas to drawing-buffer pixels, origin bottom-left.
engine::Vector2 ToPixels(long x, long y) {
  double cssW = 1.0, cssH = 1.0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  int w = 1, h = 1;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  const double sx = static_cast<double>(w) / std::max(cssW, 1.0);
  const double sy = static_cast<double>(h) / std::max(cssH, 1.0);
  return {static_cast<float>(static_cast<double>(x) * sx),
          static_cast<float>(static_cast<double>(h) - static_cast<double>(y) * sy)};
}

// Every changed finger of the event, in the phase the event names. Returning true keeps the
// browser from scrolling, zooming or making mouse events of its own out of the touch.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  using Phase = Input::Touch::Phase;
  const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Began
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Moved
                                                           : Phase::Ended;
  int down = 0;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (phase != Phase::Ended || !t.isChanged) ++down;
    if (!t.isChanged) continue;
    Input::SetTouch(static_cast<int>(t.identifier), ToPixels(t.targetX, t.targetY), phase);
  }
  gPointersDown = down;
  if (down == 0 && gRefitPending) WebEvents::FitCanvas();
  return EM_TRUE;
}

// The desktop browser's mouse is its finger, routed as a pointer of its own (as natively).
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  Input::SetMousePosition(ToPixels(e->targetX, e->targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  const int n = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
  if (n >= 0) Input::SetMouseButton(n, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
  gPointersDown = e->buttons != 0 ? 1 : 0;
  if (gPointersDown == 0 && gRefitPending) WebEvents::FitCanvas();
  return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  WebEvents::FitCanvas();
  return EM_FALSE;
}

// Hidden: the game pauses, and its pause handling saves; the save reaches the browser's storage
// through the data folder's write-back, which the browser completes while the page sleeps.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (gRunner) gRunner->SetPaused(e->hidden != 0);
  // The page may never come back (closed from the app switcher): the save goes out now.
  if (e->hidden) WebStorage::Flush();
  return EM_FALSE;
}

}  // namespace

void WebEvents::Install(Runner& runner) {
  gRunner = &runner;
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

void WebEvents::Uninstall() {
  gRunner = nullptr;
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebEvents::FitCanvas() {
  double cssW = 0.0, cssH = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  RenderScale& scale = Scale();
  if (const double device = emscripten_get_device_pixel_ratio(); device != scale.device())
    scale.SetDeviceRatio(device);
  const double ratio = scale.ratio();
  gRefitPending = false;
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int oldW = 0, oldH = 0;
  emscripten_get_canvas_element_size(kCanvas, &oldW, &oldH);
  if (w != oldW || h != oldH) emscripten_set_canvas_element_size(kCanvas, w, h);
}

float WebEvents::MinimumWorldTextPixels() {
  double cssW = 0.0, cssH = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return cssW > 0.0 ? kMinimumWorldTextCss * static_cast<float>(static_cast<double>(w) / cssW) : 0.0f;
}

void WebEvents::CanvasSize(int& width, int& height) {
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
}

void WebEvents::SetRenderScale(double ratio) {
  Scale().SetFixed(ratio);
  FitCanvas();
}

void WebEvents::FrameDrawn() {
  const double now = emscripten_get_now();
  static double last = 0.0;
  if (last > 0.0 && Scale().AddFrame(now - last)) {
    if (gPointersDown > 0)
      gRefitPending = true;
    else
      FitCanvas();
  }
  last = now;
  WebStorage::AutoSave(now / 1000.0);
  static bool first = true;
  if (!first) return;
  first = false;
  EM_ASM({
    Module.hkFirstFrameMs = performance.now();
    if (Module.hkFirstFrame) Module.hkFirstFrame();
  });
}

void WebEvents::ShowError(const std::string& text) {
  EM_ASM(
      {
        if (Module.hkShowError) Module.hkShowError(UTF8ToString($0));
      },
      text.c_str());
}

/// The page is going away or coming back (pagehide / pageshow): as when it is hidden, the game
/// pauses, which saves in the lobby, and the save is sent to the storage before this returns.
extern "C" EMSCRIPTEN_KEEPALIVE void hk_web_hide(int hidden) {
  if (gRunner) gRunner->SetPaused(hidden != 0);
  if (hidden) WebStorage::Flush();
}

/// Another tab of the game takes over: this one saves, stops its frames and never writes again
/// (the page stops the write-back once this returns).
extern "C" EMSCRIPTEN_KEEPALIVE void hk_web_yield() {
  if (gRunner) gRunner->SetPaused(true);
  emscripten_pause_main_loop();
  WebStorage::Flush();
}

/// Pixels per CSS pixel to draw at, 0 to follow the measured frame rate (the page's settings).
extern "C" EMSCRIPTEN_KEEPALIVE void hk_web_set_render_scale(double ratio) {
  WebEvents::SetRenderScale(ratio);
}

/// The progress record as a save file's text, for the page's export.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hk_web_export() {
  static std::string text;
  text = WebStorage::ExportRecord();
  return text.c_str();
}

/// Replaces the progress with a save file's text, when it is a valid save: the game stops
/// here and the page starts it again from the new record. Returns "" or why the text was refused
/// (nothing changed then).
extern "C" EMSCRIPTEN_KEEPALIVE const char* hk_web_import(const char* text) {
  static std::string problem;
  // Checked before anything stops, so that a bad file leaves the game playing as it was.
  problem = WebStorage::CheckRecord(text);
  if (!problem.empty()) return problem.c_str();
  // Stopped first: the pause's own save goes before the imported record, never after it.
  if (gRunner) gRunner->SetPaused(true);
  emscripten_pause_main_loop();
  problem = WebStorage::ImportRecord(text);
  return problem.c_str();
}

/// What the page's own checks (the browser tests) read of the run, as JSON text in the state
/// dump's shape: the time and the character's position ("" before the game runs).
/// The full dump stays with the programs that write it; the page carries none of its code.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hk_web_state() {
  static std::string text;
  text.clear();
  if (!gRunner || !engine::Engine::HasInstance()) return text.c_str();
  engine::Scene& scene = gRunner->engine().activeScene();
  // Written by hand: a JSON library's builders would cost the page more than all of this.
  char head[96];
  std::snprintf(head, sizeof head, "{\"time\":%.17g,\"objects\":[", gRunner->engine().preciseTime());
  text = head;
  if (engine::GameObject* character = scene.Find("Character")) {
    const engine::Vector3 p = character->transform().position();
    char body[160];
    std::snprintf(body, sizeof body, "{\"path\":\"Character\",\"position\":[%.9g,%.9g,%.9g]}",
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
    text += body;
  }
  text += "]}";
  return text.c_str();
}
