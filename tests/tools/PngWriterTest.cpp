// The sprite drawer's PNG writer: every file it writes reads back as exactly the pixels given,
// in the smallest form that holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "sprite_gen/PngWriter.h"
#include "support/StbImage.h"

// stb's own encoder, the one the writer is measured against; its in-memory entry point is only
// declared with the implementation, so it is compiled here, private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using Pixels = std::vector<uint8_t>;

Pixels Make(int w, int h, const std::function<uint32_t(int, int)>& rgbaAt) {
  Pixels px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = rgbaAt(x, y);
      px.insert(px.end(), {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16),
                           static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    }
  return px;
}

// An antialiased disc with a vertical gradient on a transparent ground: what the drawer makes.
uint32_t Disc(int x, int y) {
  const float d = std::hypot(static_cast<float>(x) - 150.0f, static_cast<float>(y) - 100.0f) - 80.0f;
  const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
  const auto g = static_cast<uint32_t>(40 + y);
  return (200u << 24) | (g << 16) | (90u << 8) | static_cast<uint32_t>(std::lround(cover * 255.0f));
}

struct Case {
  const char* name;
  int width, height;
  std::function<uint32_t(int, int)> rgbaAt;
  int colourType, depth;  // what the file should hold: 3 indexed, 6 RGBA
};

TEST(PngWriterTest, FilesReadBackAsTheSamePixelsInTheSmallestForm) {
  std::mt19937 rng(7);
  std::vector<uint32_t> noise(97 * 61);
  for (uint32_t& v : noise) v = static_cast<uint32_t>(rng());
  const std::vector<Case> cases = {
      {"one opaque pixel", 1, 1, [](int, int) { return 0x336699ffu; }, 3, 1},
      {"nothing but transparency", 640, 480, [](int, int) { return 0u; }, 3, 1},
      {"two colours, odd width", 17, 9, [](int x, int y) { return (x + y) % 2 ? 0xffffffffu : 0x000000ffu; },
       3, 1},
      {"four colours", 13, 5,
       [](int x, int) { return 0x10203000u | static_cast<uint32_t>(60 * (x % 4) + 15); }, 3, 2},
      {"sixteen translucent colours", 31, 7,
       [](int x, int y) { return 0xa0b0c000u | static_cast<uint32_t>(16 * ((x + 3 * y) % 16)); }, 3, 4},
      {"256 colours", 256, 3,
       [](int x, int) { return 0x00ff0000u | (static_cast<uint32_t>(x) << 24) | 0x80u; }, 3, 8},
      {"257 colours", 257, 2, [](int x, int) { return (static_cast<uint32_t>(x) << 12) | 0xffu; }, 6, 8},
      {"smooth shape on transparency", 300, 200, Disc, 6, 8},
      {"noise", 97, 61, [&](int x, int y) { return noise[static_cast<size_t>(y * 97 + x)]; }, 6, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pixels px = Make(c.width, c.height, c.rgbaAt);
    const std::vector<uint8_t> file = PngWriter::Encode(px.data(), c.width, c.height);
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file[24], c.depth);       // IHDR: bit depth
    EXPECT_EQ(file[25], c.colourType);  // IHDR: colour type
    int w = 0, h = 0, n = 0;
    uint8_t* back = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_TRUE(std::equal(px.begin(), px.end(), back));
    stbi_image_free(back);
  }
}

TEST(PngWriterTest, DeflateStreamsInflateToTheirInput) {
  std::mt19937 rng(11);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> inputs;
  inputs.push_back({"empty", {}});
  inputs.push_back({"one byte", {42}});
  inputs.push_back({"zeros (longest matches)", std::vector<uint8_t>(100000, 0)});
  std::vector<uint8_t> random(50000);
  for (uint8_t& b : random) b = static_cast<uint8_t>(rng());
  inputs.push_back({"random", random});
  // The same 1000 bytes again and again, each copy 40000 bytes after the last: farther back
  // than a match may reach, with nearer repeats of parts of it in between.
  std::vector<uint8_t> far;
  std::vector<uint8_t> block(1000);
  for (uint8_t& b : block) b = static_cast<uint8_t>(rng() % 7);
  for (int k = 0; k < 5; ++k) {
    far.insert(far.end(), block.begin(), block.end());
    for (int i = 0; i < 39000; ++i)
      far.push_back(static_cast<uint8_t>(rng() % 3 == 0 ? rng() : far[far.size() - 3]));
  }
  inputs.push_back({"far repeats", far});
  for (const auto& [name, data] : inputs) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> z = PngWriter::Deflate(data.data(), data.size());
    int size = -1;
    char* back = stbi_zlib_decode_malloc_guesssize_headerflag(reinterpret_cast<const char*>(z.data()),
                                                              static_cast<int>(z.size()), 1024, &size, 1);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(static_cast<size_t>(size), data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), reinterpret_cast<uint8_t*>(back)));
    STBIW_FREE(back);
  }
}

// The point of having a writer of our own: stb's encoder (fixed Huffman codes) makes files of
// this kind about a third larger.
TEST(PngWriterTest, SmallerThanStbsEncoderOnDrawnArt) {
  const Pixels px = Make(300, 200, Disc);
  int stbSize = 0;
  unsigned char* stb = stbi_write_png_to_mem(px.data(), 300 * 4, 300, 200, 4, &stbSize);
  ASSERT_NE(stb, nullptr);
  STBIW_FREE(stb);
  EXPECT_LT(PngWriter::Encode(px.data(), 300, 200).size() * 5, static_cast<size_t>(stbSize) * 4);
}

}  // namespace
