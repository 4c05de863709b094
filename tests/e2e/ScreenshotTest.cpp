// The window under a virtual X server: --screenshot writes a PNG of the sample scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/RunGame.h"
#include "support/StbImage.h"

namespace fs = std::filesystem;

namespace {

/// What to put before the runner's command so that its window has an X display: a virtual
/// server when one can be started, else nothing on a session that has a display of its own.
/// No value when no display can be had at all, the one case in which these tests skip: once
/// there is a display, a runner that cannot open its window, crashes or exits with an error
/// fails them.
std::optional<std::string> DisplayPrefix() {
  const std::string xvfb = "xvfb-run -a -s \"-screen 0 720x1280x24\" ";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0 &&
      std::system((xvfb + "true >/dev/null 2>&1").c_str()) == 0)
    return xvfb;
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return std::string();
  return std::nullopt;
}

TEST(ScreenshotTest, WindowUnderXvfbWritesTheSampleScene) {
  const auto display = DisplayPrefix();
  if (!display) GTEST_SKIP() << "no X display: neither a virtual server (xvfb-run) nor DISPLAY";
  fs::path dir = fs::temp_directory_path() / ("hk-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path shot = dir / "shot.png";
  // The graphics driver keeps a few allocations until exit; only our own leaks matter here.
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + *display + std::string(HK_RUNNER_PATH) +
                    " --content " HK_TEST_DATA_DIR "/render_sample --data-dir " + (dir / "d").string() +
                    " --screenshot 0.5:" + shot.string() + " --seconds 1";
  auto [code, out] = RunCommand(cmd);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("renderer:"), std::string::npos) << "the window opened no GL context:\n" << out;
  EXPECT_NE(out.find("0 errors logged"), std::string::npos) << out;

  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << "no PNG at " << shot << "\n" << out;
  EXPECT_GT(h, w) << "a portrait window";
  auto at = [&](int x, int y) {  // y from the top, as the file stores rows
    const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  // The camera's background (#87B5E0) shows as sky above the ground, beside the title.
  int sky = at(w / 20, h / 5);
  EXPECT_NEAR((sky >> 16) & 255, 0x87, 3);
  EXPECT_NEAR((sky >> 8) & 255, 0xB5, 3);
  EXPECT_NEAR(sky & 255, 0xE0, 3);
  // Lit shapes, text and icons make for many colors, not a cleared frame.
  std::vector<bool> seen(1 << 15);
  int colors = 0;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) {
      int c = at(x, y);
      int key = ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31);
      if (!seen[static_cast<size_t>(key)]) {
        seen[static_cast<size_t>(key)] = true;
        ++colors;
      }
    }
  EXPECT_GT(colors, 200);
  stbi_image_free(px);
  fs::remove_all(dir);
}

// F6 in the window shows the collider outlines in red over the scene, and a second F6 takes
// them away again: the picture is then the one of a run that never pressed it.
TEST(ScreenshotTest, F6ShowsColliderOutlinesUntilPressedAgain) {
  const auto display = DisplayPrefix();
  if (!display) GTEST_SKIP() << "no X display: neither a virtual server (xvfb-run) nor DISPLAY";
  fs::path dir = fs::temp_directory_path() / ("hk-f6-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream script(dir / "f6.json");
    script << R"([{"at": 0.3, "key": "F6"}, {"at": 0.9, "key": "F6"}])";
  }
  auto run = [&](const std::string& name, bool pressF6) {
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + *display + std::string(HK_RUNNER_PATH) +
                      " --scene Lobby --window 270x480 --data-dir " + (dir / ("d" + name)).string() +
                      (pressF6 ? " --input " + (dir / "f6.json").string() : "") +
                      " --screenshot 0.6:" + (dir / (name + "_on.png")).string() +
                      " --screenshot 1.2:" + (dir / (name + "_off.png")).string() + " --seconds 1.25";
    return RunCommand(cmd);
  };
  auto [code, out] = run("plain", false);
  ASSERT_EQ(code, 0) << out;
  ASSERT_NE(out.find("renderer:"), std::string::npos) << "the window opened no GL context:\n" << out;
  auto [code2, out2] = run("f6", true);
  ASSERT_EQ(code2, 0) << out2;
  EXPECT_NE(out2.find("collider outlines on"), std::string::npos) << out2;
  EXPECT_NE(out2.find("collider outlines off"), std::string::npos) << out2;

  // Pixels that the second run shows redder than the first at the same moment.
  auto redder = [&](const std::string& shot) {
    int w = 0, h = 0, n = 0, w2 = 0, h2 = 0;
    unsigned char* a = stbi_load((dir / ("plain_" + shot + ".png")).string().c_str(), &w, &h, &n, 3);
    unsigned char* b = stbi_load((dir / ("f6_" + shot + ".png")).string().c_str(), &w2, &h2, &n, 3);
    int count = -1;
    if (a && b && w == w2 && h == h2) {
      count = 0;
      for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h) * 3; i += 3)
        if ((b[i] - a[i]) + (a[i + 1] - b[i + 1]) > 60) ++count;
    }
    stbi_image_free(a);
    stbi_image_free(b);
    return count;
  };
  const int on = redder("on"), off = redder("off");
  EXPECT_GT(on, 500) << "outlines of the trees, rocks, field and character";
  // Two runs of a window may differ in a few pixels anyway (it runs on the local wall clock).
  EXPECT_LT(off, 25) << "after the second F6 (" << on << " while on)";
  fs::remove_all(dir);
}

}  // namespace
