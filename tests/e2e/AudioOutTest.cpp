// The first tutorial level played headless with its sound written out (--audio-out): the mix is
// measured in the windows where things happen, as a listener would check it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWavRate = 44100;
constexpr size_t kWavHeader = 44;

// The tutorial's own walk (up to the marked tree, the one below it, over to the tower's zone),
// with a pause in the middle of the first wave.
const char* const kScript = R"([
  {"at": 0.3, "joystick": [-0.6, 0.8]},
  {"at": 1.6, "joystick": [0, 0]},
  {"at": 5.5, "joystick": [-0.4, -0.9]},
  {"at": 6.6, "joystick": [0, 0]},
  {"at": 11, "joystick": [0.72, 0.69]},
  {"at": 12.4, "joystick": [0, 0]},
  {"at": 24, "pause": true},
  {"at": 26, "pause": false}
])";

class AudioOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-audio-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "in.json") << kScript;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs Tutor 1 for `seconds` and returns the WAV file's bytes.
  std::string Run(const std::string& wav, double seconds, const std::string& extra = "") {
    fs::remove_all(dir / "d");
    RunResult r = RunGame("--headless --scene \"Tutor 1\" --seed 4 --seconds " + std::to_string(seconds) +
                          " --data-dir " + (dir / "d").string() + " --input " + (dir / "in.json").string() +
                          " --audio-out " + (dir / wav).string() + extra);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("0 errors logged"), std::string::npos) << r.out;
    return Slurp(dir / wav);
  }

  static std::vector<int16_t> Samples(const std::string& wav) {
    std::vector<int16_t> s(wav.size() > kWavHeader ? (wav.size() - kWavHeader) / 2 : 0);
    if (!s.empty()) std::memcpy(s.data(), wav.data() + kWavHeader, s.size() * 2);
    return s;
  }
  // Root mean square level, 0 to 1, of the run's seconds [from, to).
  static double Level(const std::vector<int16_t>& s, double from, double to) {
    const auto a = static_cast<size_t>(from * kWavRate),
               b = std::min(s.size(), static_cast<size_t>(to * kWavRate));
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) / 32768.0 : 0.0;
  }

  fs::path dir;
};

}  // namespace

TEST_F(AudioOutTest, TheChopsAndTheTowersShotsSoundWhenTheyHappen) {
  // Every sound but the chop and the arrow is made silent by a content root of its own, so a
  // window is loud only when one of those two plays in it.
  const fs::path quiet = dir / "quiet" / "audio";
  fs::create_directories(quiet);
  for (const auto& f : fs::directory_iterator(fs::path(HK_CONTENT_DIR) / "audio")) {
    const std::string name = f.path().stem().string();
    if (name != "chop" && name != "arrow")
      std::ofstream(quiet / f.path().filename()) << R"({"type": "AudioClip", "layers": [{"volume": 0}]})";
  }
  const auto s = Samples(Run("only.wav", 30.0, " --content " + (dir / "quiet").string()));
  ASSERT_EQ(s.size(), static_cast<size_t>(30 * kWavRate));
  // Walking to the tree: nothing yet. At the tree (from about 2 s): the axe, twice a second.
  EXPECT_EQ(Level(s, 0.0, 2.0), 0.0);
  EXPECT_GT(Level(s, 2.0, 4.8), 0.02);
  EXPECT_GT(Level(s, 7.0, 9.8), 0.02) << "the second tree";
  // Paying for the tower and its building sound nothing here; then the first wave walks into
  // its range and it shoots (from about 23 s, up to the pause).
  EXPECT_EQ(Level(s, 11.0, 22.5), 0.0);
  EXPECT_GT(Level(s, 23.0, 24.0), 0.01);
}

TEST_F(AudioOutTest, APauseIsSilentAndTheSameRunGivesTheSameBytes) {
  const std::string wav = Run("a.wav", 30.0);
  const auto s = Samples(wav);
  ASSERT_EQ(wav.size(), kWavHeader + 30 * kWavRate * 2);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The raid's music plays up to the pause, then everything is silent until the pause ends.
  EXPECT_GT(Level(s, 20.0, 24.0), 0.01);
  const auto from = static_cast<size_t>(24.02 * kWavRate), to = static_cast<size_t>(25.98 * kWavRate);
  size_t loud = 0;
  for (size_t i = from; i < to; ++i) loud += s[i] != 0;
  EXPECT_EQ(loud, 0u) << "samples not silent while paused";
  EXPECT_GT(Level(s, 26.1, 30.0), 0.01) << "and the sound comes back";

  EXPECT_EQ(Run("b.wav", 30.0), wav) << "a second run of the same seed and input sounds different";
}
