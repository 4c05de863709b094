#include "window/WindowHost.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FrameClock.h"
#include "Runner.h"
#include "Scripts/Managers/PlayerSettings.h"
#include "engine/core/Debug.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/Clock.h"
#include "engine/services/ScreenCapture.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "window/WebEvents.h"
#endif

using engine::Input;
using engine::Key;

namespace {

// Catch-up limit: after a stall the simulation runs at most this many frames before drawing,
// then drops the rest of the lag rather than spiralling.
constexpr int kMaxStepsPerDraw = 8;

Key MapKey(int k) {
  if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - GLFW_KEY_F1));
  if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - GLFW_KEY_0));
  switch (k) {
    case GLFW_KEY_UP:
      return Key::Up;
    case GLFW_KEY_DOWN:
      return Key::Down;
    case GLFW_KEY_LEFT:
      return Key::Left;
    case GLFW_KEY_RIGHT:
      return Key::Right;
    case GLFW_KEY_W:
      return Key::W;
    case GLFW_KEY_A:
      return Key::A;
    case GLFW_KEY_S:
      return Key::S;
    case GLFW_KEY_D:
      return Key::D;
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ENTER:
      return Key::Enter;
    case GLFW_KEY_KP_ENTER:
      return Key::Enter;
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    case GLFW_KEY_TAB:
      return Key::Tab;
    case GLFW_KEY_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::None;
  }
}

// The window and everything one frame of it needs. The native loop and the browser (which
// calls back once per display refresh) share Frame(), so both step the game the same way.
struct Host {
  Runner* runner = nullptr;
  GLFWwindow* window = nullptr;
  std::unique_ptr<render::GlRenderer> renderer = std::make_unique<render::GlRenderer>();
  bool focused = true, iconified = false;
  // Windowed placement kept while fullscreen.
  int savedX = 0, savedY = 0, savedW = 0, savedH = 0;
  std::vector<std::string> pendingShots;
  std::vector<RunOptions::Shot> shots;
  size_t nextShot = 0;
  std::unique_ptr<FrameClock> clock;
  bool report = false, profile = false;
  long drawn = 0;
  double drawSeconds = 0.0, finishSeconds = 0.0, reportStart = 0.0;
  // The player's frame cap and frame rate display (Settings.json).
  double lastPicture = -1.0, rateStart = 0.0;
  long rateDrawn = 0;
  bool rateShown = false;

  /// True when the frame cap says the next picture is not due yet; waits a little then.
  bool Capped(double now);
  /// Keeps the frame rate display in the corner up to date, or clears it.
  void ShowFrameRate(double now);

  engine::Vector2 PointerPixels(double x, double y) const {
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
    float sx = static_cast<float>(fw) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(fh) / static_cast<float>(std::max(wh, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(fh) - static_cast<float>(y) * sy};
  }

  void UpdatePause() { runner->SetPaused(iconified || !focused); }

  void ToggleFullscreen() {
    if (GLFWmonitor* m = glfwGetWindowMonitor(window)) {
      (void)m;
      glfwSetWindowMonitor(window, nullptr, savedX, savedY, savedW, savedH, 0);
      return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return;
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    glfwGetWindowPos(window, &savedX, &savedY);
    glfwGetWindowSize(window, &savedW, &savedH);
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  }

  // The drawing surface in pixels: the framebuffer natively, the canvas in the browser (whose
  // size the page's resize handling keeps at the device's pixel ratio).
  void SurfaceSize(int& w, int& h) const {
#ifdef __EMSCRIPTEN__
    WebEvents::CanvasSize(w, h);
#else
    glfwGetFramebufferSize(window, &w, &h);
#endif
  }

  /// Opens the window and its renderer; false (with the reason printed) when either fails.
  bool Open(int width, int height);
  /// One turn of the loop: events, the simulation frames real time asks for, one picture.
  void Frame();
  /// True once the window was closed or the run ended.
  bool Done() const {
    return glfwWindowShouldClose(window) || runner->finished();
  }
  /// The closing report, the runner's end and the window's; returns the exit code.
  int Close();
};

Host* FromWindow(GLFWwindow* w) {
  return static_cast<Host*>(glfwGetWindowUserPointer(w));
}

void OnKey(GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
  if (action == GLFW_REPEAT) return;
  if (key == GLFW_KEY_F11 && action == GLFW_PRESS) FromWindow(w)->ToggleFullscreen();
  Key k = MapKey(key);
  if (k == Key::None) return;
  if (action == GLFW_PRESS)
    Input::PressKey(k);
  else
    Input::ReleaseKey(k);
}

#ifndef __EMSCRIPTEN__
void OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
  int n = button == GLFW_MOUSE_BUTTON_LEFT     ? 0
          : button == GLFW_MOUSE_BUTTON_RIGHT  ? 1
          : button == GLFW_MOUSE_BUTTON_MIDDLE ? 2
                                               : -1;
  if (n < 0) return;
  Host* h = FromWindow(w);
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  Input::SetMousePosition(h->PointerPixels(x, y));
  // The mouse is the desktop's finger: the UI routes it as a pointer of its own, so it is not
  // copied into Input's touches as well (a click would land twice).
  Input::SetMouseButton(n, action == GLFW_PRESS);
}

void OnCursor(GLFWwindow* w, double x, double y) {
  Input::SetMousePosition(FromWindow(w)->PointerPixels(x, y));
}

void OnFocus(GLFWwindow* w, int focused) {
  Host* h = FromWindow(w);
  h->focused = focused == GLFW_TRUE;
  h->UpdatePause();
}

void OnIconify(GLFWwindow* w, int iconified) {
  Host* h = FromWindow(w);
  h->iconified = iconified == GLFW_TRUE;
  h->UpdatePause();
}

#endif

void OnGlfwError(int code, const char* text) {
  engine::Debug::LogWarning("GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}

#ifdef __EMSCRIPTEN__
// A page's player takes pictures with the browser or the phone, and a PNG in the page's memory
// would reach nobody: the browser's program carries no PNG writer.
bool WriteScreenshot(const std::string&, int, int) {
  return false;
}
#else
// Reads back the frame just drawn (before the buffer swap) and writes it as a PNG.
bool WriteScreenshot(const std::string& path, int width, int height) {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows start at the bottom, PNG rows at the top; the alpha channel is dropped so that
  // see-through clears do not make see-through pictures.
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3 + c] =
            rgba[(static_cast<size_t>(y) * width + x) * 4 + c];
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
#endif

GLFWwindow* CreateWindow(int width, int height, int samples) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_SAMPLES, samples);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
#ifdef __EMSCRIPTEN__
  // An opaque canvas: the page behind must never show through where blending leaves alpha.
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
#endif
  // The native (GLX) path first; EGL where the X server offers no ES contexts through GLX.
  for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    if (GLFWwindow* w = glfwCreateWindow(width, height, "Harvest Keep", nullptr, nullptr)) return w;
  }
  return nullptr;
}

// Multisampling is nearly free on a graphics card and triples the cost of a software
// rasteriser (Xvfb, virtual machines), where smooth edges are not worth a third of the rate.
bool SoftwareRenderer() {
  const GLubyte* r = glGetString(GL_RENDERER);
  std::string name = r ? reinterpret_cast<const char*>(r) : "";
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

GLFWwindow* OpenWindow(int width, int height) {
  GLFWwindow* w = CreateWindow(width, height, 4);
  if (!w) return CreateWindow(width, height, 0);
  glfwMakeContextCurrent(w);
  if (!SoftwareRenderer()) return w;
  glfwMakeContextCurrent(nullptr);
  glfwDestroyWindow(w);
  return CreateWindow(width, height, 0);
}

}  // namespace

bool WindowHost::DisplayAvailable() {
  static int available = -1;
  if (available < 0) {
#ifdef __EMSCRIPTEN__
    available = glfwInit() == GLFW_TRUE ? 1 : 0;  // the page's canvas is the display
#else
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    available = ((x && *x) || (wl && *wl)) && glfwInit() == GLFW_TRUE ? 1 : 0;
#endif
  }
  return available == 1;
}

bool Host::Open(int width, int height) {
  window = OpenWindow(width, height);
  if (!window) {
    std::fputs("harvest-keep: cannot open an OpenGL ES 3.0 window\n", stderr);
    return false;
  }
  glfwSetWindowUserPointer(window, this);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  std::string error;
  if (!renderer->Init(error)) {
    std::fprintf(stderr, "harvest-keep: renderer: %s\n", error.c_str());
    renderer.reset();
    glfwDestroyWindow(window);
    window = nullptr;
    return false;
  }
  // A player's window reports the local wall time.
  engine::Clock::UseLocal();
  glfwSetKeyCallback(window, OnKey);
#ifndef __EMSCRIPTEN__
  // In the browser GLFW reports touches as presses without a position and never reports
  // focus or iconify: the page's own pointer, touch and visibility events stand in (WebEvents).
  glfwSetMouseButtonCallback(window, OnMouseButton);
  glfwSetCursorPosCallback(window, OnCursor);
  glfwSetWindowFocusCallback(window, OnFocus);
  glfwSetWindowIconifyCallback(window, OnIconify);
#endif
  engine::ScreenCapture::SetHandler([this](const std::string& path) { pendingShots.push_back(path); });

  shots = runner->options().screenshots;
  std::stable_sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.at < b.at; });
  clock = std::make_unique<FrameClock>(static_cast<double>(runner->options().dt), kMaxStepsPerDraw);
  report = runner->options().fpsReport;
  profile = runner->profiling();
  reportStart = glfwGetTime();
  return true;
}

bool Host::Capped(double now) {
  const int cap = PlayerSettings::Current().frameRateCap;
  // A hair of slack, so a display at exactly the cap's rate is not skipped every other frame.
  const double due = lastPicture + 1.0 / static_cast<double>(std::max(cap, 1)) - 0.002;
  if (cap >= 60 || lastPicture < 0.0 || now >= due) return false;
#ifndef __EMSCRIPTEN__
  glfwWaitEventsTimeout(due - now);
#endif
  return true;
}

void Host::ShowFrameRate(double now) {
  if (report) return;  // the report keeps the corner for its own figure
  if (!PlayerSettings::Current().showFrameRate) {
    if (rateShown) renderer->SetOverlay({});
    rateShown = false;
    return;
  }
  ++rateDrawn;
  if (!rateShown || now - rateStart >= 0.5) {
    char line[32];
    std::snprintf(line, sizeof line, "%.0f fps",
                  rateShown ? static_cast<double>(rateDrawn) / std::max(1e-9, now - rateStart) : 0.0);
    renderer->SetOverlay({line});
    rateShown = true;
    rateStart = now;
    rateDrawn = 0;
  }
}

void Host::Frame() {
  auto wall = [] { return std::chrono::steady_clock::now(); };
  auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
  glfwPollEvents();
  double now = glfwGetTime();
  if (Capped(now)) return;
  lastPicture = now;
  for (int steps = clock->Advance(now); steps > 0 && !runner->finished(); --steps) runner->StepFrame();

  int fw = 0, fh = 0;
  SurfaceSize(fw, fh);
  if (fw <= 0 || fh <= 0) {  // iconified: nothing to draw, and no reason to spin
#ifndef __EMSCRIPTEN__
    glfwWaitEventsTimeout(0.05);
#endif
    return;
  }
  engine::Screen::SetSize(fw, fh);
  while (nextShot < shots.size() && shots[nextShot].at <= runner->runTime() + 1e-9)
    pendingShots.push_back(shots[nextShot++].file);
  // A shot asked for beyond the end of the run is taken of the last frame.
  if (runner->finished())
    while (nextShot < shots.size()) pendingShots.push_back(shots[nextShot++].file);

  // The player's render scale, read every picture so that a change in the settings shows at
  // once: a share of the screen's pixels there, of each side here. One asked for on the command
  // line (benchmarks) wins.
  const int asked = runner->options().renderScale;
  engine::Screen::SetRenderScale(asked > 0 ? static_cast<float>(asked) / 100.0f
                                           : std::sqrt(PlayerSettings::Current().renderScale));
#ifdef __EMSCRIPTEN__
  renderer->SetMinimumWorldTextPixels(WebEvents::MinimumWorldTextPixels());
#endif
  auto t0 = wall();
  renderer->DrawFrame(fw, fh);
  auto t1 = wall();
  if (report || profile) glFinish();
  auto t2 = wall();
  drawSeconds += seconds(t0, t1);
  finishSeconds += seconds(t0, t2);
  runner->AddDrawTime(seconds(t0, t2));
  ++drawn;
  for (auto& path : pendingShots) {
    if (WriteScreenshot(path, fw, fh))
      engine::Debug::Log("screenshot " + path + " (" + std::to_string(fw) + "x" + std::to_string(fh) + ")");
    else
      engine::Debug::LogError("cannot write screenshot " + path);
  }
  pendingShots.clear();
  ShowFrameRate(now);
  if (report && drawn % 60 == 0) {
    char line[128];
    std::snprintf(line, sizeof line, "%.1f fps",
                  static_cast<double>(drawn) / std::max(1e-9, now - reportStart));
    renderer->SetOverlay({line});
  }
  glfwSwapBuffers(window);
}

int Host::Close() {
  if (report && drawn > 0) {
    double elapsed = glfwGetTime() - reportStart;
    char line[256];
    std::snprintf(line, sizeof line,
                  "harvest-keep: drew %ld frames in %.2f s: %.1f fps; draw calls %.3f ms per frame to issue, "
                  "%.3f ms to complete (%d calls in the last frame, %d of them meshes)",
                  drawn, elapsed, static_cast<double>(drawn) / elapsed,
                  drawSeconds * 1000.0 / static_cast<double>(drawn),
                  finishSeconds * 1000.0 / static_cast<double>(drawn), renderer->drawCalls(),
                  renderer->meshDrawCalls());
    std::printf("%s\n", line);
    std::fflush(stdout);
    engine::Debug::SetConsole(false);
    engine::Debug::Log(line);
    engine::Debug::SetConsole(true);
  }
  engine::ScreenCapture::SetHandler(nullptr);
  int code = runner->Finish();
  renderer.reset();  // GL objects go while their context is still current
  glfwDestroyWindow(window);
  window = nullptr;
  glfwTerminate();
  return code;
}

#ifdef __EMSCRIPTEN__
namespace {
// The browser calls this once per display refresh; the host lives as long as the page.
void BrowserFrame(void* arg) {
  Host* host = static_cast<Host*>(arg);
  if (!host->Done()) {
    host->Frame();
    WebEvents::FrameDrawn();
    return;
  }
  emscripten_cancel_main_loop();
  WebEvents::Uninstall();
  host->Close();
}
}  // namespace
#endif

int WindowHost::Run(Runner& runner) {
  glfwSetErrorCallback(OnGlfwError);
  if (!DisplayAvailable()) {
    std::fputs("harvest-keep: no display; running headless\n", stderr);
    return runner.RunHeadless();
  }
#ifdef __EMSCRIPTEN__
  // The page owns the canvas and its size; the loop belongs to the browser, so this returns at
  // once and the host stays for the life of the page.
  WebEvents::FitCanvas();
  int width = 0, height = 0;
  WebEvents::CanvasSize(width, height);
  static Host host;
  host.runner = &runner;
  if (!host.Open(width, height)) {
    WebEvents::ShowError("This browser could not start WebGL 2.");
    return 1;
  }
  WebEvents::Install(runner);
  emscripten_set_main_loop_arg(BrowserFrame, &host, 0, false);
  return 0;
#else
  // A portrait phone's shape, as tall as the screen comfortably allows.
  int height = 960;
  if (GLFWmonitor* m = glfwGetPrimaryMonitor())
    if (const GLFWvidmode* mode = glfwGetVideoMode(m)) height = std::min(1920, mode->height * 9 / 10);
  int width = height * 9 / 16;
  if (runner.options().windowWidth > 0) {
    width = runner.options().windowWidth;
    height = runner.options().windowHeight;
  }
  Host host;
  host.runner = &runner;
  if (!host.Open(width, height)) {
    std::fputs("harvest-keep: running headless\n", stderr);
    glfwTerminate();
    return runner.RunHeadless();
  }
  while (!host.Done()) host.Frame();
  return host.Close();
#endif
}
