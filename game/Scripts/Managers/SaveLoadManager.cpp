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
using SteadyClock = std::chrono::steady_clock;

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
  SteadyClock::time_point lastWrite;
  std::function<void(const std::string&)> notice;
  std::string noticeText;
};
SaveState& State() {
  return engine::RunState::Get<SaveState>();
}

std::string SavePath() {
  return Kestrel::DataSaveLoadSystem::getPath(::GameData::FileName);
}
std::string PreviousPath() {
  return SavePath() + ".prev";
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  return stamp;
}

uint64_t Frame() {
  return engine::Engine::HasInstance() ? engine::Engine::Instance().frameCount() : 0;
}

// What the player reads when a save fails: the cause in a few words where it is a common one.
std::string PlayerNotice(int code) {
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
std::optional<GameData> Parse(const std::string& text, const std::string& where, Kestrel::KeyProblems* keys,
                              std::string& problem) {
  std::optional<GameData> loaded;
  try {
    loaded = Kestrel::DataSaveLoadSystem::FromJson<::GameData>(text, where, keys);
    if (loaded) problem = loaded->Validate();
  } catch (const std::exception& e) {
    problem = e.what();
  }
  return loaded;
}

// The previous good save, when it is whole and valid.
std::optional<GameData> LoadPrevious() {
  const std::string prev = PreviousPath();
  if (!engine::File::Exists(prev)) return std::nullopt;
  try {
    std::string problem;
    Kestrel::KeyProblems keys;
    auto loaded = Parse(engine::File::ReadAllText(prev, engine::JsonLimits{}.maxBytes), "GameData.json.prev",
                        &keys, problem);
    if (loaded && problem.empty() && !keys.any()) return loaded;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

void Write() {
  SaveState& s = State();
  if (!s.record) s.record = std::make_unique<::GameData>();
  engine::WriteContext w;
  const std::string text = engine::JsonText::Compact(engine::Codec<::GameData>::Write(*s.record, w));
  const std::string path = SavePath();
  s.wrote = true;
  s.lastWriteFrame = Frame();
  s.lastWrite = SteadyClock::now();
  try {
    // The copy is a second name for the old file, so a failure here costs nothing but the copy.
    if (s.keepsPrevious) engine::File::KeepCopy(path, PreviousPath());
    engine::File::WriteAllText(path, text);
  } catch (const std::exception& e) {
    s.pending = true;
    if (!s.failing) {
      const auto* file = dynamic_cast<const engine::FileError*>(&e);
      engine::Debug::LogError(std::string("<color=red>Game data could not be saved (") + e.what() +
                              "); play goes on, and the save is tried again at the next one</color>");
      s.noticeText = PlayerNotice(file ? file->code : 0);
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
  if (!State().record) throw std::logic_error("no progress record is loaded");
  return *State().record;
}
bool SaveLoadManager::HasRecord() {
  return State().record != nullptr;
}
void SaveLoadManager::SetRecord(std::unique_ptr<::GameData> record) {
  State().record = std::move(record);
}

void SaveLoadManager::LoadGameData() {
  SaveState& s = State();
  const std::string path = SavePath();
  // Saves that a kill cut short leave their temporaries; the save itself is whole.
  engine::File::RemoveStaleTemporaries(path);
  engine::File::RemoveStaleTemporaries(PreviousPath());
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
    loaded = Parse(text, "GameData.json", &keys, problem);
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    // Never destroy progress silently: keep the unreadable file beside the save.
    const std::string aside = engine::File::MoveAside(path, Stamp());
    loaded = LoadPrevious();
    engine::Debug::LogError(
        "<color=red>Game data could not be read (" + problem + "); " +
        (aside.empty() ? std::string("the file could not be moved aside") : "kept as " + aside) + "; " +
        (loaded ? "playing on from the previous save, " + PreviousPath()
                : std::string("starting from a fresh record")) +
        "</color>");
  } else if (loaded && keys.any()) {
    // Keys of another version or a damaged one: the file is kept whole before the first save
    // replaces it, and never becomes the previous good save.
    const std::string aside = engine::File::CopyAside(path, text, Stamp());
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
  SaveState& s = State();
  s.pending = true;
  // A burst of saves (pause toggles, several buyers in one frame) is one write: the first goes
  // at once, the rest wait for the frame to end, or for a second when frames stand still.
  if (s.coalescing && s.wrote && s.lastWriteFrame == Frame() &&
      SteadyClock::now() - s.lastWrite < std::chrono::seconds(1))
    return;
  Write();
}

void SaveLoadManager::SetCoalescing(bool on) {
  State().coalescing = on;
}

void SaveLoadManager::WriteDueSave(bool now) {
  SaveState& s = State();
  // A failed save waits for the next occasion to save, not for the next frame.
  if (!s.pending || (s.failing && !now)) return;
  if (now || s.lastWriteFrame != Frame() || SteadyClock::now() - s.lastWrite >= std::chrono::seconds(1))
    Write();
}

bool SaveLoadManager::SaveFailing() {
  return State().failing;
}

void SaveLoadManager::SetNoticeListener(std::function<void(const std::string&)> listener) {
  State().notice = std::move(listener);
}

std::string SaveLoadManager::CurrentNotice() {
  return State().noticeText;
}

void SaveLoadManager::Bind(engine::Binder<SaveLoadManager>& b) {
  b.Field("isDontDestroyOnLoad", &SaveLoadManager::isDontDestroyOnLoad);
}
