// The window under a virtual X server: --screenshot writes a PNG of the sample scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

TEST(ScreenshotTest, WindowUnderXvfbWritesTheSampleScene) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  fs::path dir = fs::temp_directory_path() / ("hk-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path shot = dir / "shot.png";
  // The graphics driver keeps a few allocations until exit; only our own leaks matter here.
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 720x1280x24\" " +
                    std::string(HK_RUNNER_PATH) +
                    " --content " HK_TEST_DATA_DIR "/render_sample --data-dir " + (dir / "d").string() +
                    " --screenshot 0.5:" + shot.string() + " --seconds 1";
  auto [code, out] = RunCommand(cmd);
  if (out.find("renderer:") == std::string::npos) {
    fs::remove_all(dir);
    GTEST_SKIP() << "no window could be opened:\n" << out;
  }
  EXPECT_EQ(code, 0) << out;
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

}  // namespace
