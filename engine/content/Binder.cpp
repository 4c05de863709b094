/*
 * Records a class's fields, properties and methods in its TypeInfo as type-erased accessors that
 * work on void pointers. The Add functions for a class's own members pair a function with the
 * member's key; AddBase takes over a base's finished records and wraps each accessor in a pointer
 * conversion. Callers can then pass the derived object to every accessor alike. A name that is
 * already bound is refused, so the first binding stays.
 */
#include "engine/content/Binder.h"

#include <utility>

#include "engine/core/Assert.h"

namespace engine::detail {

namespace {

// A base class's accessor seen from a derived class: `up` turns the derived pointer into the
// base pointer the accessor expects. One type for every base of every class, like the member
// accessors.
template <class Fn>
struct Upcast {
  // The conversion has to be a real call: with several bases, a base part can lie at another
  // address than the whole object.
  void* (*up)(void*);
  Fn inner;
};
struct UpcastRead : Upcast<std::function<void(void*, const Json&, ReadContext&)>> {
  void operator()(void* self, const Json& j, ReadContext& c) const { inner(up(self), j, c); }
};
struct UpcastWrite : Upcast<std::function<Json(const void*, WriteContext&)>> {
  // The const_cast only fits the one signature of `up`; inner receives a const pointer again.
  Json operator()(const void* self, WriteContext& w) const { return inner(up(const_cast<void*>(self)), w); }
};
struct UpcastCopy : Upcast<std::function<void(const void*, void*, CopyContext&)>> {
  void operator()(const void* src, void* dst, CopyContext& c) const {
    // Source and destination are both derived objects, so both need converting.
    inner(up(const_cast<void*>(src)), up(dst), c);
  }
};
struct UpcastCall : Upcast<std::function<void(void*, const Json&)>> {
  void operator()(void* self, const Json& arg) const { inner(up(self), arg); }
};

// Gives back the asserted condition, so callers can skip a duplicate field and carry on.
bool NewField(const TypeInfo& info, std::string_view name) {
  return HK_ASSERT(!info.FindField(std::string(name)),
                   info.name + " binds the field " + std::string(name) + " twice (or a base binds it too)");
}

}  // namespace

void AddMemberField(TypeInfo& info, std::string_view name, const MemberKey& member, MemberRead::Fn read,
                    MemberWrite::Fn write, MemberCopy::Fn copy) {
  if (!NewField(info, name)) return;
  FieldInfo& f = info.fields.emplace_back();
  f.name = std::string(name);
  f.read = MemberRead{read, member};
  f.write = MemberWrite{write, member};
  f.copy = MemberCopy{copy, member};
}

// Leaves read and copy empty, as a getter offers nothing to assign to.
void AddProperty(TypeInfo& info, std::string_view name, const MemberKey& getter, MemberWrite::Fn write) {
  if (!NewField(info, name)) return;
  FieldInfo& f = info.fields.emplace_back();
  f.name = std::string(name);
  f.readOnly = true;
  f.write = MemberWrite{write, getter};
}

void AddMethod(TypeInfo& info, std::string_view name, const char* argType, const MemberKey& method,
               MemberCall::Fn call) {
  // Looks among methods only, so a method may share its name with a field.
  if (!HK_ASSERT(!info.FindMethod(std::string(name)),
                 info.name + " binds the method " + std::string(name) + " twice (or a base binds it too)"))
    return;
  info.methods.push_back({std::string(name), argType, MemberCall{call, method}});
}

// Empties `base`, whose records are moved out. Wrapping nests over several levels: for C from B
// from A, a field of A is converted from C to B by the outer wrapper, then from B to A by the
// inner one.
void AddBase(TypeInfo& info, TypeInfo&& base, void* (*up)(void*)) {
  for (auto& f : base.fields) {
    if (!NewField(info, f.name)) continue;
    FieldInfo g = std::move(f);
    // An empty accessor must stay empty, as in a property. Wrapped, it would test as callable and
    // then throw when called.
    if (g.read) g.read = UpcastRead{{up, std::move(g.read)}};
    if (g.write) g.write = UpcastWrite{{up, std::move(g.write)}};
    if (g.copy) g.copy = UpcastCopy{{up, std::move(g.copy)}};
    info.fields.push_back(std::move(g));
  }
  for (auto& m : base.methods) {
    if (!HK_ASSERT(!info.FindMethod(m.name), info.name + " and a base both bind the method " + m.name))
      continue;
    MethodInfo n = std::move(m);
    n.call = UpcastCall{{up, std::move(n.call)}};
    info.methods.push_back(std::move(n));
  }
}

}  // namespace engine::detail
