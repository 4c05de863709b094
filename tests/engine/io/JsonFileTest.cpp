#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/io/File.h"
#include "engine/io/Json.h"

using namespace engine;

TEST(JsonTextTest, ShortestFloatReadsBackExactly) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {{0.1f, "0.1"}, {1.5f, "1.5"}, {-2.25f, "-2.25"}, {1e-7f, "1e-07"}, {123456.789f, "123456.79"}};
  for (auto& c : cases) EXPECT_EQ(JsonText::ShortestFloat(c.v), c.text);
  for (uint32_t bits = 0x3f800000u; bits < 0x3f800000u + 5000u; bits += 7) {
    float f;
    std::memcpy(&f, &bits, 4);
    Json j = JsonText::FromFloat(f);
    float back = static_cast<float>(Json::parse(j.dump()).get<double>());
    ASSERT_EQ(back, f) << bits;
  }
}

TEST(FileTest, AtomicWriteReplacesAndLeavesNoTemporary) {
  auto dir = std::filesystem::temp_directory_path() / ("hk-file-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string p = (dir / "a.json").string();
  File::WriteAllText(p, "first");
  File::WriteAllText(p, "second");
  EXPECT_EQ(File::ReadAllText(p), "second");
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
  EXPECT_EQ(n, 1);
  EXPECT_THROW(File::WriteAllText((dir / "missing" / "x").string(), "x"), std::runtime_error);
  EXPECT_THROW(File::ReadAllText((dir / "nope").string()), std::runtime_error);
  std::filesystem::remove_all(dir);
}
