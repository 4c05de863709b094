#include "engine/io/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::JsonText {

std::string ShortestFloat(float v) {
  if (std::isnan(v) || std::isinf(v)) return "0";
  char buf[48];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    // Reading goes through double (that is what the JSON parser does), so test that path.
    if (static_cast<float>(std::strtod(buf, nullptr)) == v) return buf;
  }
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

Json FromFloat(float v) {
  if (std::isnan(v) || std::isinf(v)) return Json(0.0);
  if (v == std::floor(v) && std::fabs(v) < 1e7f) return Json(static_cast<double>(v));
  return Json(std::strtod(ShortestFloat(v).c_str(), nullptr));
}

std::string Compact(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Cut(std::string_view text, size_t max) {
  if (text.size() <= max) return std::string(text);
  size_t end = max;
  // Step back over UTF-8 continuation bytes so the cut never splits a character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Quote(std::string_view text, size_t max) {
  return "\"" + Cut(text, max) + "\"";
}

std::string Brief(const Json& j, size_t max) {
  if (j.is_string())
    return Json(Cut(j.get_ref<const std::string&>(), max))
        .dump(-1, ' ', false, Json::error_handler_t::replace);
  if (j.is_array() && j.size() > max) return "a list of " + std::to_string(j.size()) + " entries";
  if (j.is_object() && j.size() > max) return "an object of " + std::to_string(j.size()) + " keys";
  return Cut(Compact(j), max);
}

namespace {

// Builds the value from the parser's events. nlohmann's parser itself keeps its nesting on the
// heap, but the tree it builds is copied and destroyed recursively, so the depth is capped here,
// where the text is read. Objects with many keys get a hash index: the ordered object looks
// keys up one by one, which would make a hostile file with a million keys take hours.
class Builder {
 public:
  Builder(Json& root, size_t maxDepth) : _root(root), _maxDepth(maxDepth) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
  bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(Json::string_t& k) {
    _key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    _errorAt = position;
    _error = ex.what();
    return false;
  }

  bool tooDeep() const { return _tooDeep; }
  size_t errorAt() const { return _errorAt; }
  const std::string& error() const { return _error; }

 private:
  struct Frame {
    Json* value;
    std::unique_ptr<std::unordered_map<std::string, size_t>> index;
  };
  static constexpr size_t kIndexFrom = 16;

  Json* Put(Json v) {
    if (_stack.empty()) {
      _root = std::move(v);
      return &_root;
    }
    Frame& f = _stack.back();
    if (f.value->is_array()) {
      f.value->push_back(std::move(v));
      return &f.value->back();
    }
    auto& members = f.value->get_ref<Json::object_t&>();
    auto& list = static_cast<Json::object_t::Container&>(members);
    // Like the library's own reader, a repeated key keeps its first place and its last value.
    if (f.index) {
      auto [it, added] = f.index->try_emplace(_key, list.size());
      if (!added) return &(list[it->second].second = std::move(v));
    } else {
      for (auto& kv : list)
        if (kv.first == _key) return &(kv.second = std::move(v));
      if (list.size() + 1 >= kIndexFrom) {
        f.index = std::make_unique<std::unordered_map<std::string, size_t>>();
        for (size_t i = 0; i < list.size(); ++i) f.index->emplace(list[i].first, i);
        f.index->emplace(_key, list.size());
      }
    }
    list.emplace_back(std::move(_key), std::move(v));
    return &list.back().second;
  }
  bool Open(Json v) {
    if (_stack.size() >= _maxDepth) {
      _tooDeep = true;
      return false;
    }
    Json* at = Put(std::move(v));
    _stack.push_back({at, nullptr});
    return true;
  }
  bool Close() {
    _stack.pop_back();
    return true;
  }

  Json& _root;
  size_t _maxDepth;
  std::vector<Frame> _stack;
  std::string _key;
  bool _tooDeep = false;
  size_t _errorAt = 0;
  std::string _error;
};

// Byte offset at which the nesting first goes deeper than `maxDepth` (strings skipped).
size_t DepthExceededAt(std::string_view text, size_t maxDepth) {
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > maxDepth) return i;
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

std::string Place(std::string_view text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its exception tag and its own (byte-based) place.
std::string Reason(const std::string& what) {
  std::string r = what;
  if (r.rfind("[json.exception.", 0) == 0) {
    auto close = r.find("] ");
    if (close != std::string::npos) r = r.substr(close + 2);
  }
  if (r.rfind("parse error", 0) == 0) {
    auto colon = r.find(": ");
    if (colon != std::string::npos) r = r.substr(colon + 2);
  }
  return Cut(r, 120);
}

}  // namespace

Json Parse(std::string_view text, const std::string& where, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    throw JsonReadError(where + ": " + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(limits.maxBytes) + " a JSON file may hold");
  Json root;
  Builder b(root, limits.maxDepth);
  bool ok = Json::sax_parse(text.begin(), text.end(), &b);
  if (ok) return root;
  // Free what was built so far before the message is made: it can be large.
  root = Json();
  if (b.tooDeep())
    throw JsonReadError(where + ": " + Place(text, DepthExceededAt(text, limits.maxDepth)) +
                        ": nested deeper than " + std::to_string(limits.maxDepth) + " levels");
  // The parser counts the byte it stopped at; the place names the one before it.
  size_t at = b.errorAt() > 0 ? b.errorAt() - 1 : 0;
  throw JsonReadError(where + ": " + Place(text, at) + ": " + Reason(b.error()));
}

}  // namespace engine::JsonText
