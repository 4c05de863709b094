#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Errors.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"

namespace Kestrel {

/// What a lenient read of a record found wrong with its keys (see DataSaveLoadSystem::FromJson).
struct KeyProblems {
  std::vector<std::string> unknown, missing, wrongType;
  // Read, but not all of the value was taken (a position without its x, a key inside twice).
  std::vector<std::string> partial;
  bool any() const { return !unknown.empty() || !missing.empty() || !wrongType.empty() || !partial.empty(); }
  /// "unknown keys "a", "b"; missing keys "c"; keys of the wrong type "d"", each list cut
  /// after a few names (a damaged file can hold any number of keys of any length).
  std::string Describe() const {
    std::string out;
    auto list = [&out](const char* what, const std::vector<std::string>& names) {
      if (names.empty()) return;
      if (!out.empty()) out += "; ";
      out += what;
      const size_t shown = names.size() < 6 ? names.size() : 5;
      for (size_t i = 0; i < shown; ++i) out += (i ? ", " : " ") + engine::JsonText::Quote(names[i], 40);
      if (shown < names.size()) out += " and " + std::to_string(names.size() - shown) + " more";
    };
    list("unknown keys", unknown);
    list("missing keys", missing);
    list("keys of the wrong type", wrongType);
    list("keys read in part", partial);
    return out;
  }

  /// Whether `written` (a field as the record writes it) says what `given` says, as the field
  /// holds it: a real is a float, so 14.100000001 is 14.1.
  static bool SameValue(const engine::Json& given, const engine::Json& written) {
    if (given.is_number() && written.is_number()) {
      if (given.is_number_float() || written.is_number_float())
        return given.get<float>() == written.get<float>();
      return given.get<long long>() == written.get<long long>();
    }
    if (given.is_array() && written.is_array()) {
      if (given.size() != written.size()) return false;
      for (size_t i = 0; i < given.size(); ++i)
        if (!SameValue(given[i], written[i])) return false;
      return true;
    }
    if (given.is_object() && written.is_object()) {
      if (given.size() != written.size()) return false;
      for (auto it = given.begin(); it != given.end(); ++it)
        if (!written.contains(it.key()) || !SameValue(it.value(), written[it.key()])) return false;
      return true;
    }
    return given == written;
  }
};

/// Turns any bound record into a compact JSON file in the data folder and back.
class DataSaveLoadSystem {
 public:
  /// Data folder + "/" + fileName + ".json".
  static std::string getPath(const std::string& fileName) {
    return engine::Application::persistentDataPath() + "/" + fileName + ".json";
  }

  /// The local time as "20270105-001500", the stamp in the names of files kept aside.
  static std::string BackupStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    return stamp;
  }

  /// Writes the record's fields, in declaration order, as compact JSON (atomic replace).
  /// Throws std::runtime_error when the file cannot be written; the old file is then kept.
  template <class T>
  static void SaveData(const T& classType, const std::string& fileName) {
    engine::WriteContext w;
    std::string text = engine::JsonText::Compact(engine::Codec<T>::Write(classType, w));
    engine::File::WriteAllText(getPath(fileName), text);
  }

  /// The record in the file; no record when there is no file or it is empty. Throws
  /// engine::ContentError naming the file and the field when the text is not such a record.
  template <class T>
  static std::optional<T> LoadData(const std::string& fileName) {
    std::string path = getPath(fileName);
    std::string text;
    if (engine::File::Exists(path)) text = engine::File::ReadAllText(path, engine::JsonLimits{}.maxBytes);
    return FromJson<T>(text, fileName + ".json");
  }

  /// Deletes the file if it exists.
  static void DeleteFile(const std::string& fileName) { engine::File::Delete(getPath(fileName)); }

  /// Deserialises a record. Without `keys`: keys that are not fields are ignored, missing
  /// keys keep their defaults, wrong value types are errors. With `keys`, nothing about a key
  /// is an error: unknown keys are skipped, a value of the wrong type leaves its field at the
  /// default, and each is listed there, with the fields the text does not give.
  template <class T>
  static std::optional<T> FromJson(const std::string& text, const std::string& where,
                                   KeyProblems* keys = nullptr) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    engine::Json parsed;
    try {
      parsed = engine::JsonText::Parse(text, where);
    } catch (const engine::JsonReadError& e) {
      throw engine::ContentError(e.what());
    }
    if (!parsed.is_object()) throw engine::ContentError(where + ": expected a JSON object");
    const engine::TypeInfo& info = engine::Codec<T>::Info();
    T record{};
    engine::ReadContext ctx;
    ctx.file = where;
    std::vector<std::string> errors;
    ctx.errors = &errors;
    if (keys) {
      *keys = {};
      for (const engine::FieldInfo& f : info.fields)
        if (!f.readOnly && !parsed.contains(f.name)) keys->missing.push_back(f.name);
      for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!info.FindField(it.key())) {
          keys->unknown.push_back(it.key());
          continue;
        }
        const engine::FieldInfo& field = *info.FindField(it.key());
        engine::Json one = engine::Json::object();
        one[it.key()] = it.value();
        // Tried on a scratch record first: a list that fails half way would be half read.
        T scratch{};
        engine::ReadFields(info, &scratch, one, ctx);
        if (!errors.empty()) {
          errors.clear();
          keys->wrongType.push_back(it.key());
          continue;
        }
        engine::ReadFields(info, &record, one, ctx);
        // What the field now holds, written back, must say what the file said: a value read
        // only in part (a sub-key missing or repeated) would otherwise change without a word.
        engine::WriteContext w;
        if (!KeyProblems::SameValue(it.value(), field.write(&record, w))) keys->partial.push_back(it.key());
      }
      return record;
    }
    // Keys of later versions are left out (not erased one by one: that is quadratic).
    engine::Json j = engine::Json::object();
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
      if (info.FindField(it.key())) j[it.key()] = std::move(it.value());
    engine::ReadFields(info, &record, j, ctx);
    engine::ContentLoader::ThrowIfErrors(errors);
    return record;
  }
};

}  // namespace Kestrel
