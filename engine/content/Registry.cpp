/*
 * Keeps one TypeInfo per bound class and finds it by content name or by C++ type. Add creates and
 * fills a record, _byName owns it and _byRtti points to the same one, so both maps must change
 * together. InvokeMethod goes from an object's real class to its record and then to the bound
 * call.
 */
#include "engine/content/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/state/RunState.h"

namespace engine {

std::string ClassNameOf(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                              std::free);
  std::string name = status == 0 && full ? std::string(full.get()) : std::string(t.name());
  // The last "::" outside template arguments starts the class's own name.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    // In "engine::Codec<engine::Button>" the first "::" sets start to 8, while the one inside the
    // brackets is met at depth 1 and skipped, which leaves "Codec<engine::Button>".
    if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

Registry& Registry::Get() {
  return RunState::Get<Registry>();
}

const TypeInfo* Registry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

// Matches the exact class: an unregistered subclass of a registered class gives null.
const TypeInfo* Registry::FindByRtti(const std::type_info& t) const {
  auto it = _byRtti.find(std::type_index(t));
  return it == _byRtti.end() ? nullptr : it->second;
}

TypeInfo& Registry::Add(const std::type_info& t, void (*bind)(TypeInfo&)) {
  auto known = _byRtti.find(std::type_index(t));
  if (known != _byRtti.end()) return *known->second;
  auto info = std::make_unique<TypeInfo>();
  TypeInfo& ref = *info;
  ref.name = ClassNameOf(t);
  // Content names classes without their namespaces: two classes of one name cannot both be.
  if (!HK_ASSERT(!_byName.count(ref.name), "two classes register under the name " + ref.name))
    return *_byName[ref.name];
  // The record lives on the heap, so ref and this pointer stay valid when the unique_ptr moves
  // into the map. Both entries exist before bind runs, so a lookup made during binding already
  // finds the class.
  _byRtti[std::type_index(t)] = &ref;
  _byName[ref.name] = std::move(info);
  bind(ref);
  return ref;
}

std::vector<std::string> Registry::TypeNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : _byName) out.push_back(k);
  return out;
}

std::string Registry::TypeNameOf(const Object& o) const {
  const TypeInfo* t = FindByRtti(typeid(o));
  return t ? t->name : std::string();
}

void Registry::InvokeMethod(Object& target, const std::string& method, const Json& arg) const {
  const TypeInfo* t = FindByRtti(typeid(target));
  if (!t) throw std::runtime_error("type of '" + target.name() + "' is not registered");
  const MethodInfo* m = t->FindMethod(method);
  if (!m) throw std::runtime_error(t->name + " has no method '" + method + "'");
  // The bound call casts its void* directly to the registered class, hence the conversion through
  // fromObject first.
  m->call(t->fromObject(&target), arg);
}

}  // namespace engine
