#include "Scripts/Managers/SaveLoadManager.h"

#include <cerrno>
#include <chrono>
#include <ctime>

#include "Kestrel/DataSaveLoadSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/io/File.h"
#include "engine/state/RunState.h"

namespace {
using SaveClock = std::chrono::steady_clock;

// The record and the state of its file belong to the run, so a fresh run starts without them.
struct SaveState {
  std::unique_ptr<GameData> record;
  // The file on disk is a good save: the next write keeps it as the previous one.
  bool keepsPrevious = false;
  bool failing = false;
  bool pending = false;
  bool coalescing = false;
  bool wrote = false;
  uint64_t lastWriteFrame = 0;
  SaveClock::time_point lastWrite;
  std::function<void(const std::string&)> notice;
  std::string noticeText;
  std::function<GameData::Limits()> limits;
};
SaveState& Saves() {
  return engine::RunState::Get<SaveState>();
}

std::string SaveFilePath() {
  return Kestrel::DataSaveLoadSystem::getPath(::GameData::FileName);
}
std::string PreviousSavePath() {
  return SaveFilePath() + ".prev";
}

uint64_t CurrentFrame() {
  return engine::Engine::HasInstance() ? engine::Engine::Instance().frameCount() : 0;
}

// What the player reads when a save fails: the cause in a few words where it is a common one.
std::string SaveFailureNotice(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Progress could not be saved: the disk is full";
    case EROFS:
    case EACCES:
    case EPERM:
      return "Progress could not be saved: the save folder is read-only";
    default:
      return "Progress could not be saved";
  }
}

// The record in `text`, and why it is not a valid one ("" when it is).
std::optional<GameData> ParseRecord(const std::string& text, const std::string& where,
                                    Kestrel::KeyProblems* keys, std::string& problem) {
  std::optional<GameData> loaded;
  try {
    loaded = Kestrel::DataSaveLoadSystem::FromJson<::GameData>(text, where, keys);
    if (loaded) problem = loaded->Validate(SaveLoadManager::Limits());
  } catch (const std::exception& e) {
    problem = e.what();
  }
  return loaded;
}

// The previous good save, when it is whole and valid.
std::optional<GameData> LoadPreviousSave() {
  const std::string prev = PreviousSavePath();
  if (!engine::File::Exists(prev)) return std::nullopt;
  try {
    std::string problem;
    Kestrel::KeyProblems keys;
    auto loaded = ParseRecord(engine::File::ReadAllText(prev, engine::JsonLimits{}.maxBytes),
                              "GameData.json.prev", &keys, problem);
    if (loaded && problem.empty() && !keys.any()) return loaded;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

void WriteRecord() {
  SaveState& s = Saves();
  if (!s.record) s.record = std::make_unique<::GameData>();
  engine::WriteContext w;
  const std::string text = engine::JsonText::Compact(engine::Codec<::GameData>::Write(*s.record, w));
  const std::string path = SaveFilePath();
  s.wrote = true;
  s.lastWriteFrame = CurrentFrame();
  s.lastWrite = SaveClock::now();
  try {
    // The copy is a second name for the old file, so a failure here costs nothing but the copy.
    if (s.keepsPrevious) engine::File::KeepCopy(path, PreviousSavePath());
    engine::File::WriteAllText(path, text);
  } catch (const std::exception& e) {
    s.pending = true;
    if (!s.failing) {
      const auto* file = dynamic_cast<const engine::FileError*>(&e);
      engine::Debug::LogError(std::string("<color=red>Game data could not be saved (") + e.what() +
                              "); play goes on, and the save is tried again at the next one</color>");
      s.noticeText = SaveFailureNotice(file ? file->code : 0);
      if (s.notice) s.notice(s.noticeText);
    }
    s.failing = true;
    return;
  }
  s.pending = false;
  s.keepsPrevious = true;
  if (s.failing) {
    s.failing = false;
    engine::Debug::Log("<color=green>Game data saved again</color>");
    s.noticeText.clear();
    if (s.notice) s.notice("");
  }
  engine::Debug::Log("<color=green>Game data saved</color>");
}
}  // namespace

GameData& SaveLoadManager::Record() {
  if (!Saves().record) throw std::logic_error("no progress record is loaded");
  return *Saves().record;
}
bool SaveLoadManager::HasRecord() {
  return Saves().record != nullptr;
}
void SaveLoadManager::SetRecord(std::unique_ptr<::GameData> record) {
  Saves().record = std::move(record);
}

void SaveLoadManager::SetLimitsSource(std::function<::GameData::Limits()> source) {
  Saves().limits = std::move(source);
}

::GameData::Limits SaveLoadManager::Limits() {
  const auto& source = Saves().limits;
  return source ? source() : ::GameData::Limits{};
}

void SaveLoadManager::LoadGameData() {
  SaveState& s = Saves();
  const std::string path = SaveFilePath();
  // Saves that a kill cut short leave their temporaries; the save itself is whole.
  engine::File::RemoveStaleTemporaries(path);
  engine::File::RemoveStaleTemporaries(PreviousSavePath());
  s.keepsPrevious = false;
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
  std::string text, problem;
  Kestrel::KeyProblems keys;
  std::optional<::GameData> loaded;
  try {
    if (kind == engine::File::Kind::Regular)
      text = engine::File::ReadAllText(path, engine::JsonLimits{}.maxBytes);
    loaded = ParseRecord(text, "GameData.json", &keys, problem);
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    // Never destroy progress silently: keep the unreadable file beside the save.
    const std::string aside = engine::File::MoveAside(path, Kestrel::DataSaveLoadSystem::BackupStamp());
    loaded = LoadPreviousSave();
    engine::Debug::LogError(
        "<color=red>Game data could not be read (" + problem + "); " +
        (aside.empty() ? std::string("the file could not be moved aside") : "kept as " + aside) + "; " +
        (loaded ? "playing on from the previous save, " + PreviousSavePath()
                : std::string("starting from a fresh record")) +
        "</color>");
  } else if (loaded && keys.any()) {
    // Keys of another version or a damaged one: the file is kept whole before the first save
    // replaces it, and never becomes the previous good save.
    const std::string aside = engine::File::CopyAside(path, text, Kestrel::DataSaveLoadSystem::BackupStamp());
    engine::Debug::LogWarning(
        "<color=orange>Game data GameData.json has " + keys.Describe() + "; " +
        (aside.empty() ? std::string("it could not be copied aside") : "kept as " + aside) +
        "; playing on with the rest</color>");
  } else {
    s.keepsPrevious = loaded.has_value();
  }
  SetRecord(std::make_unique<::GameData>(loaded ? *loaded : ::GameData{}));
  engine::Debug::Log("<color=blue>Game data loaded</color>");
}

void SaveLoadManager::SaveGameData() {
  SaveState& s = Saves();
  s.pending = true;
  // A burst of saves (pause toggles, several buyers in one frame) is one write: the first goes
  // at once, the rest wait for the frame to end, or for a second when frames stand still.
  if (s.coalescing && s.wrote && s.lastWriteFrame == CurrentFrame() &&
      SaveClock::now() - s.lastWrite < std::chrono::seconds(1))
    return;
  WriteRecord();
}

void SaveLoadManager::SetCoalescing(bool on) {
  Saves().coalescing = on;
}

void SaveLoadManager::WriteDueSave(bool now) {
  SaveState& s = Saves();
  // A failed save waits for the next occasion to save, not for the next frame.
  if (!s.pending || (s.failing && !now)) return;
  if (now || s.lastWriteFrame != CurrentFrame() || SaveClock::now() - s.lastWrite >= std::chrono::seconds(1))
    WriteRecord();
}

bool SaveLoadManager::SaveFailing() {
  return Saves().failing;
}

void SaveLoadManager::SetNoticeListener(std::function<void(const std::string&)> listener) {
  Saves().notice = std::move(listener);
}

std::string SaveLoadManager::CurrentNotice() {
  return Saves().noticeText;
}

void SaveLoadManager::Bind(engine::Binder<SaveLoadManager>& b) {
  b.Field("isDontDestroyOnLoad", &SaveLoadManager::isDontDestroyOnLoad);
}
