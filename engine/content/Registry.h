#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/TypeInfo.h"

namespace engine {

template <class T>
class Binder;

/// The C++ name of a class without its namespaces: "engine::Button" gives "Button".
std::string ClassNameOf(const std::type_info& t);

/// The content registry: every class that content can name, with its authored fields and
/// callable methods, registered once at start-up through the class's static Bind function.
/// A documented process-wide singleton (the table is immutable once the game runs).
class Registry {
 public:
  static Registry& Get();

  /// Registers T under its own class name, without namespaces ("engine::Button" is "Button"),
  /// calling T::Bind(Binder<T>&). Registering twice is a no-op (every test fixture does it);
  /// two classes of one name, or a field or method bound twice, are asserted against.
  template <class T>
  TypeInfo& Register();

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* FindByRtti(const std::type_info& t) const;
  template <class T>
  const TypeInfo* Of() const {
    return FindByRtti(typeid(T));
  }
  /// Names of every registered type, sorted (for error messages).
  std::vector<std::string> TypeNames() const;

  /// Calls a bound method on an object by name (authored listeners); throws on a mismatch.
  void InvokeMethod(Object& target, const std::string& method, const Json& arg) const;
  /// Registered type name of an object's class, "" for unbound classes.
  std::string TypeNameOf(const Object& o) const;

 private:
  /// The record of a class: the one registered before, or a new one under the class's own name
  /// filled in by `bind` (out of line, so that a registration compiles to little per class).
  TypeInfo& Add(const std::type_info& t, void (*bind)(TypeInfo&));
  template <class T>
  static void BindInto(TypeInfo& info) {
    Binder<T> b(info);
    b.Setup();
    T::Bind(b);
  }

  std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
  std::unordered_map<std::type_index, TypeInfo*> _byRtti;
};

}  // namespace engine

#include "engine/content/Binder.h"

namespace engine {
template <class T>
TypeInfo& Registry::Register() {
  return Add(typeid(T), &BindInto<T>);
}

}  // namespace engine
