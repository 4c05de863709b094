#include "WebStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "Kestrel/DataSaveLoadSystem.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/io/File.h"

namespace {
bool gInstalled = false;
constexpr double kAutoSaveSeconds = 0.5;

// True when the record in memory is not what its file holds: the same text the save writes,
// compared with the file's, so nothing is written when nothing changed.
std::string RecordText() {
  engine::WriteContext w;
  return engine::JsonText::Compact(engine::Codec<GameData>::Write(SaveLoadManager::Record(), w));
}

bool RecordUnsaved() {
  if (!SaveLoadManager::HasRecord()) return false;
  const std::string text = RecordText();
  const std::string path = Kestrel::DataSaveLoadSystem::getPath(GameData::FileName);
  if (!engine::File::Exists(path)) return true;
  return engine::File::ReadAllText(path, engine::JsonLimits{}.maxBytes) != text;
}
}  // namespace

void WebStorage::Install() {
  gInstalled = true;
  engine::File::SetReplaceListener([](const std::string& path) {
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
          if (Module.hkFileReplaced) Module.hkFileReplaced(UTF8ToString($0));
        },
        path.c_str());
#else
    (void)path;
#endif
  });
}

void WebStorage::Flush() {
#ifdef __EMSCRIPTEN__
  // The page's script (web/storage.js) owns the write-back and its connection.
  EM_ASM({
    if (Module.hkFlushStorage) Module.hkFlushStorage();
  });
#endif
}

void WebStorage::AutoSave(double nowSeconds) {
  static double last = 0.0;
  if (!gInstalled || nowSeconds - last < kAutoSaveSeconds) return;
  last = nowSeconds;
  // The lobby is where the game saves when left (its pause rule); progress inside a raid is
  // kept by the raid's end, as on a phone.
  if (engine::SceneManager::GetActiveScene().name() != "Lobby") return;
  try {
    if (RecordUnsaved()) SaveLoadManager::SaveGameData();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("the game could not be saved: ") + e.what());
  }
}

std::string WebStorage::ExportRecord() {
  return SaveLoadManager::HasRecord() ? RecordText() : std::string();
}

namespace {
// The record the text holds, read and checked as a save file is at load; why not, when not.
std::optional<GameData> ReadRecord(const std::string& text, std::string& problem) {
  std::optional<GameData> record;
  try {
    record = Kestrel::DataSaveLoadSystem::FromJson<GameData>(text, "the file");
    problem = record ? record->Validate() : "the file is empty";
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) record.reset();
  return record;
}
}  // namespace

std::string WebStorage::CheckRecord(const std::string& text) {
  std::string problem;
  ReadRecord(text, problem);
  return problem;
}

std::string WebStorage::ImportRecord(const std::string& text) {
  std::string problem;
  std::optional<GameData> record = ReadRecord(text, problem);
  if (!record) return problem;
  SaveLoadManager::SetRecord(std::make_unique<GameData>(*record));
  // At once, not when a burst of saves would let it go: the page reloads from it next.
  SaveLoadManager::SaveGameData();
  SaveLoadManager::WriteDueSave(true);
  if (SaveLoadManager::SaveFailing()) return "it could not be saved: " + SaveLoadManager::CurrentNotice();
  Flush();
  return {};
}
