#include "Scripts/Managers/SaveLoadManager.h"

#include <ctime>

#include "Kestrel/DataSaveLoadSystem.h"
#include "engine/core/Debug.h"
#include "engine/state/RunState.h"

namespace {
// The record belongs to the run, so a fresh run starts without one.
struct CurrentRecord {
  std::unique_ptr<GameData> record;
  std::function<GameData::Limits()> limits;
};
std::unique_ptr<GameData>& RecordSlot() {
  return engine::RunState::Get<CurrentRecord>().record;
}
}  // namespace

GameData& SaveLoadManager::Record() {
  if (!RecordSlot()) throw std::logic_error("no progress record is loaded");
  return *RecordSlot();
}
bool SaveLoadManager::HasRecord() {
  return RecordSlot() != nullptr;
}
void SaveLoadManager::SetRecord(std::unique_ptr<::GameData> record) {
  RecordSlot() = std::move(record);
}

void SaveLoadManager::SetLimitsSource(std::function<::GameData::Limits()> source) {
  engine::RunState::Get<CurrentRecord>().limits = std::move(source);
}

void SaveLoadManager::LoadGameData() {
  const std::string path = Kestrel::DataSaveLoadSystem::getPath(::GameData::FileName);
  // Saves that a kill cut short leave their temporaries; the save itself is whole.
  engine::File::RemoveStaleTemporaries(path);
  const engine::File::Kind kind = engine::File::KindOf(path);
  if (kind == engine::File::Kind::Directory || kind == engine::File::Kind::Other) {
    // Not a save the game wrote, and not ours to move: say so, and play from a fresh record.
    engine::Debug::LogError("<color=red>Game data could not be read (" + path + " is " +
                            (kind == engine::File::Kind::Directory ? "a folder" : "not a regular file") +
                            "); it is left in place; starting from a fresh record</color>");
    SetRecord(std::make_unique<::GameData>());
    engine::Debug::Log("<color=blue>Game data loaded</color>");
    return;
  }
  std::optional<::GameData> loaded;
  std::string problem;
  try {
    loaded = Kestrel::DataSaveLoadSystem::LoadData<::GameData>(::GameData::FileName);
    const auto& limits = engine::RunState::Get<CurrentRecord>().limits;
    if (loaded) problem = loaded->Validate(limits ? limits() : ::GameData::Limits{});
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
    std::string aside = engine::File::MoveAside(path, stamp);
    engine::Debug::LogError(
        "<color=red>Game data could not be read (" + problem + "); " +
        (aside.empty() ? std::string("the file could not be moved aside") : "kept as " + aside) +
        "; starting from a fresh record</color>");
    loaded.reset();
  }
  SetRecord(std::make_unique<::GameData>(loaded ? *loaded : ::GameData{}));
  engine::Debug::Log("<color=blue>Game data loaded</color>");
}

void SaveLoadManager::SaveGameData() {
  if (!HasRecord()) SetRecord(std::make_unique<::GameData>());
  Kestrel::DataSaveLoadSystem::SaveData(Record(), ::GameData::FileName);
  engine::Debug::Log("<color=green>Game data saved</color>");
}

void SaveLoadManager::Bind(engine::Binder<SaveLoadManager>& b) {
  b.Field("isDontDestroyOnLoad", &SaveLoadManager::isDontDestroyOnLoad);
}
