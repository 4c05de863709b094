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

TEST(JsonTextTest, OutsideTextIsBoundedAndEveryErrorNamesTheFileAndThePlace) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepObject = [] {
    std::string s;
    for (int i = 0; i < 50000; ++i) s += "{\"a\":";
    return s + "1" + std::string(50000, '}');
  }();
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {deep, "f.json: line 1, column 129: nested deeper than 128 levels"},
      {deepObject, "f.json: line 1, column 641: nested deeper than 128 levels"},
      {"{\"a\":\n  [1,\n   1e400]}", "f.json: line 3, column 8: number overflow parsing '1e400'"},
      {"{\"a\":\n tru}", "f.json: line 2, column 5: syntax error"},
      {"[1,2", "f.json: line 1, column 5: syntax error"},
      {"[1] 2", "f.json: line 1, column 5: syntax error"},
      {"\"" + std::string(1 << 20, 'x'), "f.json: line 1, column"},
  };
  for (auto& c : cases) {
    try {
      JsonText::Parse(c.text, "f.json");
      ADD_FAILURE() << c.message;
    } catch (const JsonReadError& e) {
      std::string m = e.what();
      EXPECT_EQ(m.rfind(c.message, 0), 0u) << m;
      EXPECT_LT(m.size(), 300u) << "the bad text is echoed at length";
    }
  }
  // Exactly at the limit still reads; the size limit is checked before any parsing.
  EXPECT_NO_THROW(JsonText::Parse(std::string(128, '[') + std::string(128, ']'), "f.json"));
  EXPECT_THROW(JsonText::Parse("[1, 2, 3]", "f.json", JsonLimits{128, 8}), JsonReadError);
}

TEST(JsonTextTest, ObjectsKeepKeyOrderAndTheLastOfARepeatedKeyEvenWhenLarge) {
  for (int keys : {3, 40000}) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k1\":-1}";
    Json j = JsonText::Parse(text, "f.json");
    ASSERT_EQ(j.size(), static_cast<size_t>(keys)) << keys;
    EXPECT_EQ(j.begin().key(), "k0");
    EXPECT_EQ(std::next(j.begin()).key(), "k1");
    EXPECT_EQ(j["k1"], -1);
    EXPECT_EQ(j["k" + std::to_string(keys - 1)], keys - 1);
  }
}

TEST(JsonTextTest, IntegersAndFloatsMustFitTheirType) {
  struct Case {
    const char* text;
    bool fitsInt;
    bool fitsFloat;
  } cases[] = {
      {"7", true, true},
      {"-2147483648", true, true},
      {"2147483647", true, true},
      {"3.0", true, true},
      {"1e2", true, true},
      {"2147483648", false, true},
      {"-2147483649", false, true},
      {"3e9", false, true},
      {"1e10", false, true},
      {"4294967296.0", false, true},
      {"18446744073709551615", false, true},
      {"2.5", false, true},
      {"1e39", false, false},
      {"-1e300", false, false},
      {"\"3\"", false, false},
      {"true", false, false},
  };
  for (auto& c : cases) {
    Json j = JsonText::Parse(c.text, "f.json");
    int i = 12345;
    float f = 0.5f;
    EXPECT_EQ(JsonText::ToInteger(j, i), c.fitsInt) << c.text;
    if (!c.fitsInt) {
      EXPECT_EQ(i, 12345) << c.text;
    }
    EXPECT_EQ(JsonText::ToFloat(j, f), c.fitsFloat) << c.text;
  }
  std::uint64_t u = 0;
  EXPECT_TRUE(JsonText::ToInteger(Json::parse("18446744073709551615"), u));
  EXPECT_EQ(u, UINT64_MAX);
  EXPECT_FALSE(JsonText::ToInteger(Json::parse("-1"), u));
}

TEST(JsonTextTest, QuotedValuesAreCutToAReadableLength) {
  const std::string longText(10 << 20, 'z');
  EXPECT_LT(JsonText::Quote(longText).size(), 100u);
  EXPECT_EQ(JsonText::Quote("short"), "\"short\"");
  // Never inside a UTF-8 sequence: the cut lands before a two-byte letter.
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xc3\xa9";
  std::string cut = JsonText::Cut(accents, 63);
  EXPECT_EQ(cut.substr(0, 62), accents.substr(0, 62));
  EXPECT_EQ(cut[62], '.');
  EXPECT_LT(JsonText::Brief(Json(longText)).size(), 100u);
}
