#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/io/Json.h"

namespace engine {

class Object;
class ReadContext;
class WriteContext;
class CopyContext;

/// One authored field of a bound class: how to read it from content, write it for the state
/// dump and copy it into a clone. `self` always points at the exact class the TypeInfo is for.
struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
  std::function<void(const void* src, void* dst, CopyContext& ctx)> copy;
  bool readOnly = false;  // a property: dumped, never read or copied
  bool required = false;  // content must give it: a missing one stops the load
};

/// A method that content (authored event listeners) may call, with at most one argument.
struct MethodInfo {
  std::string name;
  std::string argType;  // "" for none, else "bool", "int", "float", "string"
  std::function<void(void* self, const Json& arg)> call;
};

/// Reflection record of a bound class: components, assets and plain records.
struct TypeInfo {
  enum class Kind { Component, Asset, Struct, GameObject };
  std::string name;
  Kind kind = Kind::Struct;
  std::unique_ptr<Object> (*create)() = nullptr;  // components and assets
  void* (*fromObject)(Object*) = nullptr;         // Object* -> exact class pointer
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(const std::string& n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const MethodInfo* FindMethod(const std::string& n) const {
    for (auto& m : methods)
      if (m.name == n) return &m;
    return nullptr;
  }
};

}  // namespace engine
