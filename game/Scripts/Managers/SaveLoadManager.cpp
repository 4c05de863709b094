#include "Scripts/Managers/SaveLoadManager.h"

#include <ctime>

#include "Kestrel/DataSaveLoadSystem.h"
#include "engine/core/Debug.h"

void SaveLoadManager::LoadGameData() {
  std::optional<::GameData> loaded;
  std::string problem;
  try {
    loaded = Kestrel::DataSaveLoadSystem::LoadData<::GameData>(::GameData::FileName);
    if (loaded) problem = loaded->Validate();
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    // Never destroy progress silently: keep the unreadable file beside the save.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string path = Kestrel::DataSaveLoadSystem::getPath(::GameData::FileName);
    std::string aside = engine::File::MoveAside(path, stamp);
    engine::Debug::LogError(
        "<color=red>Game data could not be read (" + problem + "); " +
        (aside.empty() ? std::string("the file could not be moved aside") : "kept as " + aside) +
        "; starting from a fresh record</color>");
    loaded.reset();
  }
  GameData = std::make_unique<::GameData>(loaded ? *loaded : ::GameData{});
  engine::Debug::Log("<color=blue>Game data loaded</color>");
}

void SaveLoadManager::SaveGameData() {
  if (!GameData) GameData = std::make_unique<::GameData>();
  Kestrel::DataSaveLoadSystem::SaveData(*GameData, ::GameData::FileName);
  engine::Debug::Log("<color=green>Game data saved</color>");
}

void SaveLoadManager::Bind(engine::Binder<SaveLoadManager>& b) {
  b.Field("isDontDestroyOnLoad", &SaveLoadManager::isDontDestroyOnLoad);
}
