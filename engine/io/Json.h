#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// JSON value with keys kept in insertion order (files are written in declaration order).
using Json = nlohmann::ordered_json;

namespace JsonText {
/// Shortest decimal text that reads back (through double) to exactly the same float.
std::string ShortestFloat(float v);
/// A JSON number holding v such that the compact dump prints its shortest form.
Json FromFloat(float v);
/// Compact dump (no white space), UTF-8, invalid sequences replaced.
std::string Compact(const Json& j);
}  // namespace JsonText

}  // namespace engine
