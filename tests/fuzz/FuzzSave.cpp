// Fuzz target: the save record reader. Any text either loads as a record that passes the
// record's checks or is refused with a message; a loaded record saves and reads back equal, and
// the lenient reading of a text with no key problem gives the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Kestrel/DataSaveLoadSystem.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Managers/GameData.h"
#include "engine/AllModules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The load's own reading: nothing about a key is an error, and a text with no key problem
  // reads as the strict reading does.
  std::optional<GameData> lenient;
  Kestrel::KeyProblems keys;
  try {
    lenient = Kestrel::DataSaveLoadSystem::FromJson<GameData>(text, "GameData.json", &keys);
  } catch (const engine::ContentError&) {
  }
  std::optional<GameData> record;
  try {
    record = Kestrel::DataSaveLoadSystem::FromJson<GameData>(text, "GameData.json");
  } catch (const engine::ContentError&) {
    return 0;
  }
  if (record && lenient && !keys.any() && !(*lenient == *record)) __builtin_trap();
  if (!record || !record->Validate().empty()) return 0;
  engine::WriteContext w;
  const std::string saved = engine::JsonText::Compact(engine::Codec<GameData>::Write(*record, w));
  auto again = Kestrel::DataSaveLoadSystem::FromJson<GameData>(saved, "GameData.json");
  if (!again || !(*again == *record) || !again->Validate().empty()) __builtin_trap();
  return 0;
}
