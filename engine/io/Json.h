#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// JSON value with keys kept in insertion order (files are written in declaration order).
using Json = nlohmann::ordered_json;

/// Bounds on JSON text that comes from outside the program (saves, content, input scripts).
/// Real files stay far below both: the deepest scene nests under twenty levels.
struct JsonLimits {
  size_t maxDepth = 128;
  size_t maxBytes = size_t{64} << 20;
};

/// Outside JSON text that cannot be read; the message names the file, line and column.
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace JsonText {
/// Shortest decimal text that reads back (through double) to exactly the same float.
std::string ShortestFloat(float v);
/// A JSON number holding v such that the compact dump prints its shortest form.
Json FromFloat(float v);
/// Compact dump (no white space), UTF-8, invalid sequences replaced.
std::string Compact(const Json& j);
/// Parses outside text within `limits`. Throws JsonReadError "where: line L, column C: why"
/// for bad syntax, numbers beyond double range, nesting too deep or text too long.
Json Parse(std::string_view text, const std::string& where, const JsonLimits& limits = {});
/// `text` cut to about `max` bytes (never inside a UTF-8 sequence), "..." marking the cut.
std::string Cut(std::string_view text, size_t max = 64);
/// `text` in double quotes, cut for a message.
std::string Quote(std::string_view text, size_t max = 64);
/// A compact dump of `j` cut for a message.
std::string Brief(const Json& j, size_t max = 64);
/// The integer in `j` (an integral real counts) when it fits T; false otherwise, never a
/// wrapped or rounded value.
template <class T>
bool ToInteger(const Json& j, T& out) {
  using L = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    auto x = j.get<std::uint64_t>();
    if (x > static_cast<std::uint64_t>(L::max())) return false;
    out = static_cast<T>(x);
    return true;
  }
  if (j.is_number_integer()) {
    auto x = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (x < static_cast<std::int64_t>(L::min()) || x > static_cast<std::int64_t>(L::max())) return false;
    } else {
      if (x < 0 || static_cast<std::uint64_t>(x) > static_cast<std::uint64_t>(L::max())) return false;
    }
    out = static_cast<T>(x);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Both bounds are exact in a double: the minimum is 0 or minus a power of two, and the
    // bound above is max + 1, a power of two.
    const double lo = static_cast<double>(L::min());
    const double above = (static_cast<double>(L::max() / 2) + 1.0) * 2.0;
    if (!(d >= lo && d < above) || d != std::floor(d)) return false;
    out = static_cast<T>(d);
    return true;
  }
  return false;
}
/// The number in `j` when a float holds it (beyond ±3.4e38 it would turn infinite).
inline bool ToFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(d);
  return true;
}
inline constexpr const char* kFloatRange = "a number within the range of a float";
}  // namespace JsonText

}  // namespace engine
