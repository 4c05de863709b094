#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/TypeInfo.h"
#include "engine/core/Component.h"

namespace engine {

class Component;
class GameObject;
class Object;
template <class T, class Enable>
struct Codec;

namespace detail {
template <class A>
constexpr const char* ArgTypeName() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return "bool";
  else if constexpr (std::is_integral_v<D>)
    return "int";
  else if constexpr (std::is_floating_point_v<D>)
    return "float";
  else if constexpr (std::is_same_v<D, std::string>)
    return "string";
  else
    return "unsupported";
}
template <class A>
std::decay_t<A> ArgFrom(const Json& j) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    if (!j.is_boolean()) throw std::runtime_error("argument must be true or false");
    return j.get<bool>();
  } else if constexpr (std::is_integral_v<D>) {
    D v{};
    if (!JsonText::ToInteger(j, v)) throw std::runtime_error("argument must be an integer in range");
    return v;
  } else if constexpr (std::is_same_v<D, float>) {
    float v = 0.0f;
    if (!JsonText::ToFloat(j, v)) throw std::runtime_error("argument must be a number within float range");
    return v;
  } else if constexpr (std::is_floating_point_v<D>) {
    if (!j.is_number()) throw std::runtime_error("argument must be a number");
    return static_cast<D>(j.get<double>());
  } else {
    if (!j.is_string()) throw std::runtime_error("argument must be a text");
    return j.get<std::string>();
  }
}

/// The bytes of a pointer to member, kept inside a field's accessor. Every bound field of every
/// class shares the accessor types below, each a plain function pointer plus these bytes, so a
/// std::function holding one compiles one manager and one type name for the whole program,
/// where a lambda per field would compile a manager and a long type name for each.
struct MemberKey {
  alignas(void*) unsigned char bytes[2 * sizeof(void*)];

  template <class P>
  static MemberKey Of(P p) {
    static_assert(sizeof(P) <= sizeof(MemberKey::bytes) && std::is_trivially_copyable_v<P>,
                  "pointer to member does not fit");
    MemberKey k{};
    std::memcpy(k.bytes, &p, sizeof p);
    return k;
  }
  template <class P>
  P As() const {
    P p;
    std::memcpy(&p, bytes, sizeof p);
    return p;
  }
};

/// Reads a bound field through its pointer to member.
struct MemberRead {
  using Fn = void (*)(const MemberKey&, void* self, const Json&, ReadContext&);
  Fn fn;
  MemberKey member;
  void operator()(void* self, const Json& j, ReadContext& c) const { fn(member, self, j, c); }
};
/// Writes a bound field (or the value of a read-only property) for the state dump.
struct MemberWrite {
  using Fn = Json (*)(const MemberKey&, const void* self, WriteContext&);
  Fn fn;
  MemberKey member;
  Json operator()(const void* self, WriteContext& w) const { return fn(member, self, w); }
};
/// Copies a bound field into a clone.
struct MemberCopy {
  using Fn = void (*)(const MemberKey&, const void* src, void* dst, CopyContext&);
  Fn fn;
  MemberKey member;
  void operator()(const void* src, void* dst, CopyContext& c) const { fn(member, src, dst, c); }
};
/// Calls a bound method.
struct MemberCall {
  using Fn = void (*)(const MemberKey&, void* self, const Json&);
  Fn fn;
  MemberKey method;
  void operator()(void* self, const Json& arg) const { fn(method, self, arg); }
};

// The bookkeeping of a binding, out of line: every class's Bind then compiles to a few calls
// per field instead of its own copy of the code that builds the records.

/// Appends a field read, written and copied through a pointer to member.
void AddMemberField(TypeInfo& info, std::string_view name, const MemberKey& member, MemberRead::Fn read,
                    MemberWrite::Fn write, MemberCopy::Fn copy);
/// Appends a read-only property written through a getter.
void AddProperty(TypeInfo& info, std::string_view name, const MemberKey& getter, MemberWrite::Fn write);
/// Appends a callable method; `argType` as in MethodInfo.
void AddMethod(TypeInfo& info, std::string_view name, const char* argType, const MemberKey& method,
               MemberCall::Fn call);
/// Appends every field and method of a base class's record, each reached through `up`, which
/// turns the derived pointer into the base pointer (not always the same address with several
/// bases).
void AddBase(TypeInfo& info, TypeInfo&& base, void* (*up)(void*));
}  // namespace detail

/// Names the authored fields, read-only properties and callable methods of a class T.
/// Used from each class's `static void Bind(Binder<T>& b)`.
template <class T>
class Binder {
 public:
  explicit Binder(TypeInfo& info) : _info(info) {}

  /// Fills in the kind, factory and cast of the type (called by the registry).
  void Setup() {
    if constexpr (std::is_base_of_v<GameObject, T>) {
      _info.kind = TypeInfo::Kind::GameObject;
    } else if constexpr (std::is_base_of_v<Component, T>) {
      _info.kind = TypeInfo::Kind::Component;
    } else if constexpr (std::is_base_of_v<Object, T>) {
      _info.kind = TypeInfo::Kind::Asset;
    } else {
      _info.kind = TypeInfo::Kind::Struct;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      _info.fromObject = &FromObject;
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                    (std::is_base_of_v<Component, T> || !std::is_base_of_v<GameObject, T>))
        _info.create = &Create;
    }
  }

  /// An authored field: read from content, copied into clones, shown in the state dump.
  template <class M, class C>
  Binder& Field(std::string_view name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
    detail::AddMemberField(_info, name, detail::MemberKey::Of(member), &ReadMember<M, C>, &WriteMember<M, C>,
                           &CopyMember<M, C>);
    return *this;
  }

  /// Marks the field named last as one that content must give (a load without it fails).
  Binder& Required() {
    _info.fields.back().required = true;
    return *this;
  }

  /// A read-only property shown in the state dump.
  template <class R, class C>
  Binder& Property(std::string_view name, R (C::*getter)() const) {
    static_assert(std::is_base_of_v<C, T>, "property of an unrelated class");
    detail::AddProperty(_info, name, detail::MemberKey::Of(getter), &WriteProperty<R, C>);
    return *this;
  }

  /// A method content may call from an authored listener (no argument).
  template <class C>
  Binder& Method(std::string_view name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>, "method of an unrelated class");
    detail::AddMethod(_info, name, "", detail::MemberKey::Of(fn), &CallMethod<C>);
    return *this;
  }
  /// A method with one argument: bool, integer, real or text.
  template <class C, class A>
  Binder& Method(std::string_view name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>, "method of an unrelated class");
    detail::AddMethod(_info, name, detail::ArgTypeName<A>(), detail::MemberKey::Of(fn),
                      &CallMethodWith<C, A>);
    return *this;
  }

  /// Includes every binding of base class B (call first, so base fields come first).
  template <class B>
  Binder& Base() {
    static_assert(std::is_base_of_v<B, T>, "not a base class");
    TypeInfo base;
    Binder<B> bb(base);
    B::Bind(bb);
    detail::AddBase(_info, std::move(base), &Up<B>);
    return *this;
  }

  TypeInfo& info() { return _info; }

 private:
  // One small function per class and member type (not per field): the member itself is data.
  template <class M, class C>
  static void ReadMember(const detail::MemberKey& k, void* self, const Json& j, ReadContext& c) {
    Codec<M, void>::Read(static_cast<T*>(self)->*k.As<M C::*>(), j, c);
  }
  template <class M, class C>
  static Json WriteMember(const detail::MemberKey& k, const void* self, WriteContext& w) {
    return Codec<M, void>::Write(static_cast<const T*>(self)->*k.As<M C::*>(), w);
  }
  template <class M, class C>
  static void CopyMember(const detail::MemberKey& k, const void* src, void* dst, CopyContext& c) {
    const auto m = k.As<M C::*>();
    Codec<M, void>::Copy(static_cast<const T*>(src)->*m, static_cast<T*>(dst)->*m, c);
  }
  template <class R, class C>
  static Json WriteProperty(const detail::MemberKey& k, const void* self, WriteContext& w) {
    using V = std::decay_t<R>;
    V v = (static_cast<const T*>(self)->*k.As<R (C::*)() const>())();
    return Codec<V, void>::Write(v, w);
  }
  template <class C>
  static void CallMethod(const detail::MemberKey& k, void* self, const Json&) {
    (static_cast<T*>(self)->*k.As<void (C::*)()>())();
  }
  template <class C, class A>
  static void CallMethodWith(const detail::MemberKey& k, void* self, const Json& arg) {
    (static_cast<T*>(self)->*k.As<void (C::*)(A)>())(detail::ArgFrom<A>(arg));
  }
  template <class B>
  static void* Up(void* self) {
    return static_cast<B*>(static_cast<T*>(self));
  }
  static void* FromObject(Object* o) { return dynamic_cast<T*>(o); }
  static std::unique_ptr<Object> Create() {
    if constexpr (std::is_base_of_v<Component, T>)
      return MakeComponent<T>();
    else
      return std::make_unique<T>();
  }

  TypeInfo& _info;
};

}  // namespace engine
