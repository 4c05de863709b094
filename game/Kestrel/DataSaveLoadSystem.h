#pragma once
#include <optional>
#include <string>

#include "engine/content/Codec.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Errors.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"

namespace Kestrel {

/// Turns any bound record into a compact JSON file in the data folder and back.
class DataSaveLoadSystem {
 public:
  /// Data folder + "/" + fileName + ".json".
  static std::string getPath(const std::string& fileName) {
    return engine::Application::persistentDataPath() + "/" + fileName + ".json";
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

  /// Deserialises a record; keys that are not fields are ignored, missing keys keep their
  /// defaults, wrong value types are errors.
  template <class T>
  static std::optional<T> FromJson(const std::string& text, const std::string& where) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    engine::Json parsed;
    try {
      parsed = engine::JsonText::Parse(text, where);
    } catch (const engine::JsonReadError& e) {
      throw engine::ContentError(e.what());
    }
    if (!parsed.is_object()) throw engine::ContentError(where + ": expected a JSON object");
    const engine::TypeInfo& info = engine::Codec<T>::Info();
    // Keys of later versions are left out (not erased one by one: that is quadratic).
    engine::Json j = engine::Json::object();
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
      if (info.FindField(it.key())) j[it.key()] = std::move(it.value());
    T record{};
    std::vector<std::string> errors;
    engine::ReadContext ctx;
    ctx.file = where;
    ctx.errors = &errors;
    engine::ReadFields(info, &record, j, ctx);
    engine::ContentLoader::ThrowIfErrors(errors);
    return record;
  }
};

}  // namespace Kestrel
