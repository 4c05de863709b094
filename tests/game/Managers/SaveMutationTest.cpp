// Damaged saves, made by flipping, dropping and adding bytes of a real one: whatever the damage,
// no field takes another value without a word. The load either takes the file as it reads (every
// key there and every value what the file says), or says which keys it could not take and keeps
// the file aside, or refuses it, keeps it aside and plays on from the previous good save.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "Kestrel/DataSaveLoadSystem.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
void WriteText(const fs::path& p, const std::string& t) {
  std::ofstream(p, std::ios::binary) << t;
}

bool Same(const Json& a, const Json& b) {
  return Kestrel::KeyProblems::SameValue(a, b);
}

std::string Mutate(const std::string& text, std::mt19937& rng) {
  std::string m = text;
  const int edits = std::uniform_int_distribution<int>(1, 3)(rng);
  for (int e = 0; e < edits && !m.empty(); ++e) {
    const size_t at = std::uniform_int_distribution<size_t>(0, m.size() - 1)(rng);
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
      case 0:
        m[at] = static_cast<char>(m[at] ^ (1 << std::uniform_int_distribution<int>(0, 7)(rng)));
        break;
      case 1:
        m.erase(at, 1);
        break;
      case 2:
        m.insert(at, 1, static_cast<char>(std::uniform_int_distribution<int>(32, 126)(rng)));
        break;
      default:
        m[at] = "0123456789.-e\",:{}[]aA"[std::uniform_int_distribution<int>(0, 21)(rng)];
    }
  }
  return m;
}

using SaveMutationTest = GameFixture;

TEST_F(SaveMutationTest, NoDamageResetsAFieldWithoutAWord) {
  GameData d;
  d.isFirstTimeInLobby = false;
  d.tutorLevelNumber = 4;
  d.levelNumber = 19;
  d.gameFinishedCount = 1;
  d.castleLevel = 7;
  d.castleUpgradesCount = 2;
  d.bossesNumbers = {3, 1, 4, 0, 5, 2};
  d.currentBossIndex = 2;
  d.toolsUpgradesCount = {5, 8, 2};
  d.resourcesCount = {120, 45, 3300, 7, 61, 9};
  d.battleBuildingsLevels = {3, 1, 4, 1, 5, 9};
  d.unlockingZonesPositions = {{14.0f, 0.0f, -7.5f}, {-14.5f, 0.0f, -0.5f}, {10.4f, 0.0f, -1.0f}};
  d.unlockingZonesProgresses = {999, -10, 12};
  d.resourcesPointsPositions = {{4.0f, 0.0f, 3.5f}, {7.0f, 0.0f, 6.0f}};
  d.resourcesPointHitsTaken = {0, 3};
  d.lastRandomResourcePointNumber = 1;
  SaveLoadManager::Record() = d;
  SaveLoadManager::SaveGameData();
  const std::string good = ReadText(SavePath());

  const char* asked = std::getenv("HK_MUTATIONS");
  const int count = asked ? std::max(1, std::atoi(asked)) : 300;
  std::mt19937 rng(28);
  int same = 0, acceptedAsWritten = 0, keysAside = 0, refused = 0, silentResets = 0;
  for (int n = 0; n < count; ++n) {
    const std::string m = Mutate(good, rng);
    if (m == good) {
      ++same;
      continue;
    }
    for (auto& e : fs::directory_iterator(dataDir)) fs::remove(e.path());
    WriteText(SavePath() + ".prev", good);
    WriteText(SavePath(), m);
    logs.clear();
    errors.clear();
    SaveLoadManager::SetRecord(nullptr);
    SaveLoadManager::LoadGameData();
    engine::WriteContext w;
    const Json loaded = engine::Codec<GameData>::Write(SaveLoadManager::Record(), w);
    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(dataDir))
      if (e.path().extension() == ".bak") aside.push_back(e.path());
    bool warned = false;
    for (auto& l : logs) warned |= l.rfind("<color=orange>Game data GameData.json has ", 0) == 0;
    SCOPED_TRACE(Json(m).dump(-1, ' ', false, Json::error_handler_t::replace));

    if (!errors.empty()) {
      // Refused: kept aside byte for byte, and play goes on from the previous good save.
      ++refused;
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadText(aside[0]), m);
      EXPECT_EQ(SaveLoadManager::Record(), d);
      continue;
    }
    Kestrel::KeyProblems keys;
    const auto reread = Kestrel::DataSaveLoadSystem::FromJson<GameData>(m, "GameData.json", &keys);
    const Json text = engine::JsonText::Parse(m, "GameData.json");
    if (warned) {
      // Taken in part: kept aside, and every key not named holds what the file says.
      ++keysAside;
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadText(aside[0]), m);
      EXPECT_TRUE(keys.any());
      for (auto it = loaded.begin(); it != loaded.end(); ++it) {
        auto in = [&](const std::vector<std::string>& list) {
          return std::find(list.begin(), list.end(), it.key()) != list.end();
        };
        const bool named = in(keys.missing) || in(keys.wrongType) || in(keys.partial);
        if (!named && !Same(it.value(), text[it.key()])) ++silentResets;
      }
      continue;
    }
    // Taken without a word: every one of the sixteen keys is there and holds what the record
    // now holds, and nothing was put aside.
    ++acceptedAsWritten;
    EXPECT_TRUE(aside.empty());
    if (!Same(loaded, text)) {
      ++silentResets;
      ADD_FAILURE() << "a field took another value without a word";
    }
  }
  EXPECT_EQ(silentResets, 0);
  std::cout << "mutated saves: " << count << " (" << same
            << " unchanged), taken as written: " << acceptedAsWritten
            << ", taken in part and kept aside: " << keysAside << ", refused and kept aside: " << refused
            << ", silent field resets: " << silentResets << "\n";
}

}  // namespace
