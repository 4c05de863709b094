/*
 * Reads, writes and clones each bindable value type through a static Read, Write and Copy, chosen
 * by type at compile time. List, array and optional codecs call the codec of their element, and
 * records with a static Bind go through the accessors in their registered TypeInfo, which lead
 * back to a codec for each member. Bad content is reported to the ReadContext. A reference is read
 * in two steps: Read queues a closure on the context, and running it later fills the Ref, so a
 * value must stay at its address until then.
 */
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Contexts.h"
#include "engine/content/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

std::string JsonKind(const Json& j);

/// Read, write and copy of one field type. Specialise for new value types.
template <class T, class Enable = void>
struct Codec;

// The plain value types are read and written out of line (Codec.cpp): nearly every class binds
// some, and their JSON code is then compiled once instead of in every source that binds one.
template <>
struct Codec<bool> {
  static void Read(bool& v, const Json& j, ReadContext& c);
  static Json Write(const bool& v, WriteContext&);
  static void Copy(const bool& s, bool& d, CopyContext&) { d = s; }
};

/// Integers of every width, read with a range check and written as JSON integers. The widths
/// content uses are compiled once, in Codec.cpp.
template <class T>
struct IntegerCodec {
  // The limits in the message come from T: for uint8_t it asks for "an integer from 0 to 255",
  // since std::to_string promotes the narrow type to int and prints a number, not a character.
  static void Read(T& v, const Json& j, ReadContext& c) {
    if (JsonText::ToInteger(j, v)) return;
    c.Expected("an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max()),
               j);
  }
  static Json Write(const T& v, WriteContext&) { return v; }
  static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};
// Stops each including source from compiling these four again. Other widths are still instantiated
// wherever they are used.
extern template struct IntegerCodec<int>;
extern template struct IntegerCodec<unsigned>;
extern template struct IntegerCodec<int64_t>;
extern template struct IntegerCodec<uint64_t>;

// Also covers the character types, which are therefore read as numbers. bool is integral too, but
// has its own codec that refuses 0 and 1.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : IntegerCodec<T> {};

template <>
struct Codec<float> {
  static void Read(float& v, const Json& j, ReadContext& c);
  static Json Write(const float& v, WriteContext&);
  static void Copy(const float& s, float& d, CopyContext&) { d = s; }
};

template <>
struct Codec<double> {
  static void Read(double& v, const Json& j, ReadContext& c);
  static Json Write(const double& v, WriteContext&);
  static void Copy(const double& s, double& d, CopyContext&) { d = s; }
};

template <>
struct Codec<std::string> {
  static void Read(std::string& v, const Json& j, ReadContext& c);
  static Json Write(const std::string& v, WriteContext&);
  static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

template <>
struct Codec<Json> {
  static void Read(Json& v, const Json& j, ReadContext&);
  static Json Write(const Json& v, WriteContext&);
  static void Copy(const Json& s, Json& d, CopyContext&);
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // Content may write a value by its name ("Wood") or its number; names come from the
  // enumeration's own definition (HK_ENUM). An enumeration without names takes numbers only.
  static void Read(E& v, const Json& j, ReadContext& c) {
    int x = 0;
    if constexpr (NamedEnum<E>) {
      const EnumNameTable& names = EnumNamesOf(E{});
      if (j.is_number()) {
        // A number must belong to a named value: if only 0, 1 and 2 have names, 7 is reported
        // instead of being cast to E.
        if (!JsonText::ToInteger(j, x) || names.Name(x).empty())
          return c.Expected("one of the enumeration's values", j);
        v = static_cast<E>(x);
        return;
      }
      if (j.is_string()) {
        x = names.Find(j.get<std::string>());
        // Find gives a negative result for an unknown name. The message lists the valid names so
        // the content can be corrected from it.
        if (x < 0) return c.Expected("one of " + names.List(), j);
        v = static_cast<E>(x);
        return;
      }
    } else if (j.is_number()) {
      if (!JsonText::ToInteger(j, x)) return c.Expected("one of the enumeration's values", j);
      v = static_cast<E>(x);
      return;
    }
    // Reached by null, lists, objects and booleans, and also by a text when the enumeration has no
    // names.
    c.Expected("an enumeration value", j);
  }
  static Json Write(const E& v, WriteContext&) {
    if constexpr (NamedEnum<E>) {
      const std::string_view name = EnumName(v);
      // A value without a name falls through and is written as its number.
      if (!name.empty()) return std::string(name);
    }
    return static_cast<int>(v);
  }
  static void Copy(const E& s, E& d, CopyContext&) { d = s; }
};

namespace detail {
/// N floats from [a, b, ...] or {"x": a, ...} (missing keys keep `out`); compiled for N = 2, 3, 4.
template <int N>
bool ReadFloats(float* out, const char* const* keys, const Json& j, ReadContext& c, const char* what);
}  // namespace detail

template <>
struct Codec<Vector2> {
  static void Read(Vector2& v, const Json& j, ReadContext& c);
  static Json Write(const Vector2& v, WriteContext&);
  static void Copy(const Vector2& s, Vector2& d, CopyContext&) { d = s; }
};

template <>
struct Codec<Vector3> {
  static void Read(Vector3& v, const Json& j, ReadContext& c);
  static Json Write(const Vector3& v, WriteContext&);
  static void Copy(const Vector3& s, Vector3& d, CopyContext&) { d = s; }
};

/// Authored as euler degrees.
template <>
struct Codec<Quaternion> {
  static void Read(Quaternion& q, const Json& j, ReadContext& c);
  static Json Write(const Quaternion& q, WriteContext& w);
  static void Copy(const Quaternion& s, Quaternion& d, CopyContext&) { d = s; }
};

/// "#RRGGBB" or [r, g, b(, a)].
template <>
struct Codec<Color> {
  static void Read(Color& v, const Json& j, ReadContext& c);
  static Json Write(const Color& v, WriteContext&);
  static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
};

// Read checks only the form of the reference and leaves the lookup to a queued closure, because
// the object it names may not be loaded yet. Copy needs no queue: it asks the CopyContext for the
// target at once.
template <class T>
struct Codec<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v.Reset();
      return;
    }
    if (!j.is_string()) return c.Expected("a reference \"#id\" or \"@folder/name\"", j);
    std::string text = j.get<std::string>();
    // The path is saved as text now, because the Scopes that describe this position have ended by
    // the time the closure runs.
    std::string where = c.Where();
    Ref<T>* target = &v;
    ReadContext* ctx = &c;
    // The closure holds raw pointers to the Ref and the context. Both must still be alive and
    // unmoved when the queue is run, so an owner that reallocates in between would leave `target`
    // dangling.
    c.deferred.push_back([target, text, where, ctx] {
      std::string err;
      // The two flags tell Resolve whether T is GameObject itself or a kind of component.
      Object* o =
          ctx->Resolve(text, typeid(T), std::is_same_v<T, GameObject>, std::is_base_of_v<Component, T>, err);
      if (!o) return ctx->ErrorAt(where, err);
      T* t = dynamic_cast<T*>(o);
      if (!t) {
        if constexpr (std::is_base_of_v<Component, T>) {
          // A component reference may name the game object that carries it: if the text resolves
          // to a GameObject, the Ref takes that object's T. If it has none, `t` stays null and the
          // type error below is reported.
          if (auto* go = dynamic_cast<GameObject*>(o)) t = go->GetComponent<T>();
        }
      }
      if (!t) {
        // FindByRtti gives null for a type that was not registered, and the message then uses a
        // general wording.
        const TypeInfo* want = Registry::Get().FindByRtti(typeid(T));
        return ctx->ErrorAt(where, "reference " + JsonText::Quote(text) + " is not " +
                                       (want ? "a " + want->name : std::string("of the expected type")));
      }
      target->Reset(t);
    });
  }
  static Json Write(const Ref<T>& v, WriteContext&) { return WriteContext::RefText(v.get()); }
  static void Copy(const Ref<T>& s, Ref<T>& d, CopyContext& c) {
    T* p = s.get();
    if (!p) {
      d.Reset();
      return;
    }
    // Map decides which object the clone refers to. If its result is null or not a T, the cast
    // gives null and the copied Ref is empty.
    d.Reset(dynamic_cast<T*>(c.Map(p)));
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(std::vector<T>& v, const Json& j, ReadContext& c) {
    if (!j.is_array()) return c.Expected("a list", j);
    // Read in place: reference fix-ups keep the address of each element.
    v.clear();
    // Sized once, before any element is read, so no later growth moves an element that a queued
    // closure points at. Clearing first makes every element start from its default, so a key
    // missing in an entry never picks up a value from the old list.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Adds the index to the error path while this element is read; the third entry appears as
      // "[2]".
      ReadContext::Scope s(c, "[" + std::to_string(i) + "]");
      Codec<T>::Read(v[i], j[i], c);
    }
  }
  static Json Write(const std::vector<T>& v, WriteContext& w) {
    Json a = Json::array();
    for (auto& x : v) a.push_back(Codec<T>::Write(x, w));
    return a;
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CopyContext& c) {
    d.clear();
    d.resize(s.size());
    // Goes element by element instead of assigning the whole vector, so that references nested in
    // T are mapped for the clone.
    for (size_t i = 0; i < s.size(); ++i) Codec<T>::Copy(s[i], d[i], c);
  }
};

// std::vector<Ref<T>>: references are fixed up later, so the list must not reallocate then.
template <class T>
struct Codec<std::vector<Ref<T>>> {
  static void Read(std::vector<Ref<T>>& v, const Json& j, ReadContext& c) {
    if (!j.is_array()) return c.Expected("a list", j);
    // Fills the list with empty Refs at its final size. An entry that is null or fails to resolve
    // stays empty but keeps its place, so the indices still match the content.
    v.assign(j.size(), Ref<T>());
    for (size_t i = 0; i < j.size(); ++i) {
      ReadContext::Scope s(c, "[" + std::to_string(i) + "]");
      Codec<Ref<T>>::Read(v[i], j[i], c);
    }
  }
  static Json Write(const std::vector<Ref<T>>& v, WriteContext& w) {
    Json a = Json::array();
    for (auto& x : v) a.push_back(Codec<Ref<T>>::Write(x, w));
    return a;
  }
  static void Copy(const std::vector<Ref<T>>& s, std::vector<Ref<T>>& d, CopyContext& c) {
    d.assign(s.size(), Ref<T>());
    for (size_t i = 0; i < s.size(); ++i) Codec<Ref<T>>::Copy(s[i], d[i], c);
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Read(std::array<T, N>& v, const Json& j, ReadContext& c) {
    // The length must match exactly, and on a mismatch no element is touched.
    if (!j.is_array() || j.size() != N) return c.Expected("a list of " + std::to_string(N) + " entries", j);
    for (size_t i = 0; i < N; ++i) {
      ReadContext::Scope s(c, "[" + std::to_string(i) + "]");
      // Unlike a vector, the array is not reset first. Whatever an element's codec leaves out
      // keeps its earlier value: for Vector3 elements, {"x": 1} changes x and keeps y and z.
      Codec<T>::Read(v[i], j[i], c);
    }
  }
  static Json Write(const std::array<T, N>& v, WriteContext& w) {
    Json a = Json::array();
    for (auto& x : v) a.push_back(Codec<T>::Write(x, w));
    return a;
  }
  static void Copy(const std::array<T, N>& s, std::array<T, N>& d, CopyContext& c) {
    for (size_t i = 0; i < N; ++i) Codec<T>::Copy(s[i], d[i], c);
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(std::optional<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    // Creates a default T inside the optional and reads straight into it. A reference in T then
    // queues the address of its final place, which reading into a temporary would not give. It
    // also drops the former value, so missing keys take the defaults of T.
    v.emplace();
    Codec<T>::Read(*v, j, c);
  }
  static Json Write(const std::optional<T>& v, WriteContext& w) {
    return v ? Codec<T>::Write(*v, w) : Json(nullptr);
  }
  static void Copy(const std::optional<T>& s, std::optional<T>& d, CopyContext& c) {
    if (!s) {
      d.reset();
      return;
    }
    // The copy starts from a fresh T, so fields that Copy skips hold defaults, not what `d` held
    // before.
    T x{};
    Codec<T>::Copy(*s, x, c);
    d = std::move(x);
  }
};

template <>
struct Codec<Event> {
  static void Read(Event& v, const Json& j, ReadContext& c);
  static Json Write(const Event& v, WriteContext& w);
  static void Copy(const Event& s, Event& d, CopyContext& c);
};

// Plain records with a static Bind (and not engine objects) are read field by field.
template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                                 std::is_void_v<decltype(T::Bind(std::declval<Binder<T>&>()))>>> {
  // Registers T on first use, so a record that appears only as a field of another class needs no
  // registration of its own.
  static const TypeInfo& Info() {
    const TypeInfo* t = Registry::Get().Of<T>();
    if (!t) t = &Registry::Get().Register<T>();
    return *t;
  }
  static void Read(T& v, const Json& j, ReadContext& c);
  static Json Write(const T& v, WriteContext& w);
  static void Copy(const T& s, T& d, CopyContext& c) {
    // Read-only properties are skipped because AddProperty gives them no copy accessor, and
    // calling an empty std::function throws.
    for (auto& f : Info().fields)
      if (!f.readOnly) f.copy(&s, &d, c);
  }
};

/// Reads the keys of a JSON object into the fields of a bound record; unknown keys are errors.
void ReadFields(const TypeInfo& info, void* self, const Json& j, ReadContext& c,
                const std::vector<std::string>& skipKeys = {});
/// Writes every field (and read-only property) of a bound record, in declaration order.
Json WriteFields(const TypeInfo& info, const void* self, WriteContext& w);

template <class T>
void Codec<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                               std::is_void_v<decltype(T::Bind(std::declval<Binder<T>&>()))>>>::
    Read(T& v, const Json& j, ReadContext& c) {
  // Checked first because the keys are looked up by name. A list is refused even if its entries
  // are in field order.
  if (!j.is_object()) return c.Expected("an object with the fields of " + Info().name, j);
  ReadFields(Info(), &v, j, c);
}

template <class T>
Json Codec<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                               std::is_void_v<decltype(T::Bind(std::declval<Binder<T>&>()))>>>::
    Write(const T& v, WriteContext& w) {
  // The accessors cast this untyped pointer back to T, so the TypeInfo and the object must belong
  // to the same type; taking both from T here ensures it.
  return WriteFields(Info(), &v, w);
}

}  // namespace engine
