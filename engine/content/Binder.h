#pragma once
#include <memory>
#include <string>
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
      _info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                    std::is_base_of_v<Component, T>)
        _info.create = []() -> std::unique_ptr<Object> { return MakeComponent<T>(); };
      else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                         !std::is_base_of_v<GameObject, T>)
        _info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    }
  }

  /// An authored field: read from content, copied into clones, shown in the state dump.
  template <class M, class C>
  Binder& Field(const std::string& name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
    FieldInfo f;
    f.name = name;
    f.read = [member](void* self, const Json& j, ReadContext& c) {
      Codec<M, void>::Read(static_cast<T*>(self)->*member, j, c);
    };
    f.write = [member](const void* self, WriteContext& w) {
      return Codec<M, void>::Write(static_cast<const T*>(self)->*member, w);
    };
    f.copy = [member](const void* src, void* dst, CopyContext& c) {
      Codec<M, void>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, c);
    };
    _info.fields.push_back(std::move(f));
    return *this;
  }

  /// Marks the field named last as one that content must give (a load without it fails).
  Binder& Required() {
    _info.fields.back().required = true;
    return *this;
  }

  /// A read-only property shown in the state dump.
  template <class R, class C>
  Binder& Property(const std::string& name, R (C::*getter)() const) {
    static_assert(std::is_base_of_v<C, T>, "property of an unrelated class");
    FieldInfo f;
    f.name = name;
    f.readOnly = true;
    f.write = [getter](const void* self, WriteContext& w) {
      using V = std::decay_t<R>;
      V v = (static_cast<const T*>(self)->*getter)();
      return Codec<V, void>::Write(v, w);
    };
    _info.fields.push_back(std::move(f));
    return *this;
  }

  /// A method content may call from an authored listener (no argument).
  template <class C>
  Binder& Method(const std::string& name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>, "method of an unrelated class");
    _info.methods.push_back({name, "", [fn](void* self, const Json&) { (static_cast<T*>(self)->*fn)(); }});
    return *this;
  }
  /// A method with one argument: bool, integer, real or text.
  template <class C, class A>
  Binder& Method(const std::string& name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>, "method of an unrelated class");
    _info.methods.push_back({name, detail::ArgTypeName<A>(), [fn](void* self, const Json& arg) {
                               (static_cast<T*>(self)->*fn)(detail::ArgFrom<A>(arg));
                             }});
    return *this;
  }

  /// Includes every binding of base class B (call first, so base fields come first).
  template <class B>
  Binder& Base() {
    static_assert(std::is_base_of_v<B, T>, "not a base class");
    TypeInfo tmp;
    Binder<B> bb(tmp);
    B::Bind(bb);
    for (auto& f : tmp.fields) {
      FieldInfo g = f;
      if (f.read)
        g.read = [r = f.read](void* self, const Json& j, ReadContext& c) {
          r(static_cast<B*>(static_cast<T*>(self)), j, c);
        };
      g.write = [w = f.write](const void* self, WriteContext& ctx) {
        return w(static_cast<const B*>(static_cast<const T*>(self)), ctx);
      };
      if (f.copy)
        g.copy = [cp = f.copy](const void* s, void* d, CopyContext& c) {
          cp(static_cast<const B*>(static_cast<const T*>(s)), static_cast<B*>(static_cast<T*>(d)), c);
        };
      _info.fields.push_back(std::move(g));
    }
    for (auto& m : tmp.methods) {
      MethodInfo n = m;
      n.call = [call = m.call](void* self, const Json& a) {
        call(static_cast<B*>(static_cast<T*>(self)), a);
      };
      _info.methods.push_back(std::move(n));
    }
    return *this;
  }

  TypeInfo& info() { return _info; }

 private:
  TypeInfo& _info;
};

}  // namespace engine
