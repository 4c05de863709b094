#pragma once
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The names of an enumeration's values, in value order (the first is 0). Made once from the
/// enumeration's own definition by HK_ENUM, so a name is written in one place only and the
/// codec, the state dump and messages all read it from here.
class EnumNameTable {
 public:
  /// `list` is the definition's text: "Wood, Stone, Wheat" (a trailing comma is allowed).
  explicit EnumNameTable(std::string_view list);
  /// Every name, in value order.
  const std::vector<std::string>& names() const { return _names; }
  /// The name of `value`, or "" when no value has it.
  std::string_view Name(int value) const;
  /// The value called `name`, or -1 when none is.
  int Find(std::string_view name) const;
  /// "Wood, Stone, Wheat": the names for a message.
  std::string List() const;

 private:
  std::vector<std::string> _names;
};

/// True when E was defined with HK_ENUM or HK_NESTED_ENUM.
template <class E>
concept NamedEnum = requires(E e) {
  { EnumNamesOf(e) } -> std::same_as<const EnumNameTable&>;
};

/// The name of an enumeration value ("" when out of range).
template <NamedEnum E>
std::string_view EnumName(E value) {
  return EnumNamesOf(value).Name(static_cast<int>(value));
}
/// The value of an enumeration called `name`, if any.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  const int v = EnumNamesOf(E{}).Find(name);
  if (v < 0) return std::nullopt;
  return static_cast<E>(v);
}

}  // namespace engine

// The definition's value list, stringified, is the name table: values count up from 0, so
// they carry no initialisers. HK_NESTED_ENUM is the same inside a class.
#define HK_ENUM(Name, ...)                                    \
  enum class Name { __VA_ARGS__ };                            \
  inline const ::engine::EnumNameTable& EnumNamesOf(Name) {   \
    static const ::engine::EnumNameTable table(#__VA_ARGS__); \
    return table;                                             \
  }
#define HK_NESTED_ENUM(Name, ...)                             \
  enum class Name { __VA_ARGS__ };                            \
  friend const ::engine::EnumNameTable& EnumNamesOf(Name) {   \
    static const ::engine::EnumNameTable table(#__VA_ARGS__); \
    return table;                                             \
  }
