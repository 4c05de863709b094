#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/Json.h"

namespace engine {

class Object;
class GameObject;
class AssetDatabase;

/// State of one content read: where we are (file and JSON path, for messages), the local
/// object ids, and reference fix-ups that run once every object of the file exists.
class ReadContext {
 public:
  std::string file;
  std::vector<std::string> path;
  std::vector<std::string>* errors = nullptr;
  std::unordered_map<std::string, GameObject*>* ids = nullptr;
  AssetDatabase* assets = nullptr;
  std::vector<std::function<void()>> deferred;
  /// Problems listed per read; one more line says that others were left out.
  static constexpr size_t kMaxErrors = 200;

  /// "file: a.b[2].c" for the current position.
  std::string Where() const;
  /// Records a problem at the current position: "expected X, got Y".
  void Expected(const std::string& what, const Json& got);
  /// Records a problem at a position captured earlier.
  void ErrorAt(const std::string& where, const std::string& message);
  void Error(const std::string& message) { ErrorAt(Where(), message); }

  struct Scope {
    ReadContext& c;
    Scope(ReadContext& ctx, std::string part) : c(ctx) { c.path.push_back(std::move(part)); }
    ~Scope() { c.path.pop_back(); }
  };

  /// Resolves reference text ("#id", "#id:Type", "@folder/name") to an object; `err` gets a
  /// reason on failure. Assets are loaded on first use.
  Object* Resolve(const std::string& text, const std::type_info& want, bool wantGameObject,
                  bool wantComponent, std::string& err);
};

/// State of a write for the state dump.
class WriteContext {
 public:
  /// Text naming a referenced object: "Root/Child", "Root/Child:Type" or "@configs/name".
  static Json RefText(const Object* o);
};

/// Maps originals to their clones while a hierarchy is copied, so that references that point
/// inside the copied hierarchy point inside the copy.
class CopyContext {
 public:
  std::unordered_map<const Object*, Object*> map;
  Object* Map(Object* o) const {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  }
};

}  // namespace engine
