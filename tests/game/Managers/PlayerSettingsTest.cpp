/*
 * Checks how the player settings travel between memory, the file Settings.json and the audio
 * engine. Load reads the file into the shared Current() object, falling back to defaults when the
 * file is absent or bad, and Save writes that object out and tells listeners. Many tests therefore
 * change Current() or write a file by hand first, then call Load or Save and compare. A bad file
 * must be moved aside with its content intact and must cause one logged error.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scripts/Managers/PlayerSettings.h"
#include "engine/audio/Audio.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

// Returns the whole content, or an empty string if the file cannot be opened, so a missing file
// shows up as a failed comparison.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Files kept aside beside the settings ("Settings.json.<stamp>.bak").
std::vector<fs::path> KeptAside(const fs::path& dir) {
  // Both the start and the extension must match. The prefix ends in a dot, so the live
  // "Settings.json" is never counted.
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("Settings.json.", 0) == 0 && e.path().extension() == ".bak")
      out.push_back(e.path());
  return out;
}

class PlayerSettingsTest : public GameFixture {
 protected:
  fs::path SettingsPath() const { return dataDir / "Settings.json"; }
  // The temporary stream is closed at the end of the statement, so the text is on disk before a
  // following Load() reads it.
  void WriteSettings(const std::string& text) { std::ofstream(SettingsPath()) << text; }
};

TEST_F(PlayerSettingsTest, NoFileGivesTheDefaultsWithoutComplaint) {
  PlayerSettings::Load();
  EXPECT_EQ(PlayerSettings::Current(), PlayerSettings{});
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(fs::exists(SettingsPath())) << "loading alone writes nothing";
}

TEST_F(PlayerSettingsTest, SavedChoicesComeBackAndTheSaveRecordIsLeftAlone) {
  // A reference to the shared settings, so the lines below change what Save() will write; `chosen`
  // is a separate copy that survives the reset further down.
  PlayerSettings& s = PlayerSettings::Current();
  s.musicVolume = 0.3f;
  s.vibration = false;
  s.rememberSpeedUp = true;
  s.speedUp = true;
  s.interfaceSize = InterfaceSize::Large;
  s.frameRateCap = 30;
  s.showFrameRate = true;
  const PlayerSettings chosen = s;
  int heard = 0;
  PlayerSettings::changedEvent().AddListener([&] { ++heard; });
  PlayerSettings::Save();
  EXPECT_EQ(heard, 1);
  // The exact text fixes the order of the keys, sizes written by name, and that values left at
  // their default, such as effectsVolume, are written too.
  EXPECT_EQ(ReadFile(SettingsPath()),
            "{\"musicVolume\":0.3,\"effectsVolume\":1.0,\"vibration\":false,\"rememberSpeedUp\":true,"
            "\"speedUp\":true,\"interfaceSize\":\"Large\",\"frameRateCap\":30,\"showFrameRate\":true,"
            "\"renderScale\":1.0}");
  EXPECT_FALSE(fs::exists(SavePath())) << "settings are never part of the progress record";

  // Puts the defaults back in memory, so the chosen values can only come from the file.
  s = PlayerSettings{};
  PlayerSettings::Load();
  EXPECT_EQ(PlayerSettings::Current(), chosen);
  EXPECT_TRUE(errors.empty());
}

// The file holds one known key and one unknown key. The known one must take effect, the unknown
// one must cause no error, and the rest must equal a fresh object.
TEST_F(PlayerSettingsTest, AKeyOfALaterVersionIsIgnoredAndAMissingOneKeepsItsDefault) {
  WriteSettings(R"({"frameRateCap":30,"hapticsStrength":3})");
  PlayerSettings::Load();
  PlayerSettings want;
  want.frameRateCap = 30;
  EXPECT_EQ(PlayerSettings::Current(), want);
  EXPECT_TRUE(errors.empty());
}

// One faulty file: `name` becomes the test case's name, and `text` is written as the settings
// file.
struct BadFile {
  const char* name;
  const char* text;
  const char* complaint;  // part of the logged message
};

class BadSettingsFileTest : public PlayerSettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSettingsFileTest, IsKeptAsideAndTheDefaultsLoad) {
  WriteSettings(GetParam().text);
  PlayerSettings::Load();
  // One bad value spoils the whole file: the result is the full set of defaults, not a mix.
  EXPECT_EQ(PlayerSettings::Current(), PlayerSettings{});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Settings could not be read"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().complaint), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("using the default settings"), std::string::npos) << errors[0];
  const std::vector<fs::path> aside = KeptAside(dataDir);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), GetParam().text) << "kept byte for byte";
  // The bad file was moved and not copied, which leaves the name free for the next save.
  EXPECT_FALSE(fs::exists(SettingsPath()));

  // The next save puts a good file in its place and keeps the bad one.
  PlayerSettings::Save();
  PlayerSettings::Load();
  // Still the single error from the first load, so the file written by Save() was read without
  // complaint.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(KeptAside(dataDir).size(), 1u);
}

// The cases cover numbers outside their range or choice, such as 1.5 for a volume limited to 1 and
// a frame cap of 45 where only 30 or 60 will do, then an unknown name, a wrong type, and text that
// is no object or breaks off. For the last one only the file name is expected in the message, so
// the parser's wording is left open.
INSTANTIATE_TEST_SUITE_P(
    Values, BadSettingsFileTest,
    ::testing::Values(BadFile{"LoudMusic", R"({"musicVolume":1.5})", "musicVolume must be from 0 to 1"},
                      BadFile{"NegativeEffects", R"({"effectsVolume":-0.1})", "effectsVolume"},
                      BadFile{"OddFrameCap", R"({"frameRateCap":45})", "frameRateCap must be 30 or 60"},
                      BadFile{"TinyRenderScale", R"({"renderScale":0.1})", "renderScale"},
                      BadFile{"UnknownSize", R"({"interfaceSize":"Huge"})", "interfaceSize"},
                      BadFile{"WrongType", R"({"vibration":"yes"})", "vibration"},
                      BadFile{"NotAnObject", "[1,2,3]", "expected a JSON object"},
                      BadFile{"CutShort", R"({"musicVolume":0.5,)", "Settings.json"}),
    [](const ::testing::TestParamInfo<BadFile>& c) { return CaseName(c.param.name); });

}  // namespace

// The audio engine must take over the values both when a file is loaded and when changed settings
// are saved. The volumes differ from each other (0.2 and 0.6), so a mix-up of the two would be
// noticed.
TEST_F(PlayerSettingsTest, TheMixerAndVibrationFollowTheSettingsFromLoadAndEverySave) {
  WriteSettings("{\"musicVolume\":0.2,\"effectsVolume\":0.6,\"vibration\":false}");
  PlayerSettings::Load();
  EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.6f);
  EXPECT_FALSE(engine::Audio::vibrationEnabled());
  PlayerSettings::Current().effectsVolume = 0.0f;
  PlayerSettings::Current().vibration = true;
  PlayerSettings::Save();
  EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.0f);
  EXPECT_TRUE(engine::Audio::vibrationEnabled());
}
