/*
 * Splits the text of an enumeration's value list into trimmed names once, in the constructor. From
 * then on a name's index is its value, so Name and Find are inverse lookups over the same list.
 * Both report a miss through their return value and do not throw.
 */
#include "engine/core/EnumNames.h"

#include <cctype>
#include <stdexcept>

namespace engine {

EnumNameTable::EnumNameTable(std::string_view list) {
  size_t start = 0;
  // With "A, B," the last pass starts at size() and finds an empty item, which is dropped; end + 1
  // then passes size() and ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view item = list.substr(start, end - start);
    while (!item.empty() && std::isspace(static_cast<unsigned char>(item.front()))) item.remove_prefix(1);
    while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back()))) item.remove_suffix(1);
    // Values count from 0 by position; an initialiser would make the table lie.
    if (item.find_first_of("= ") != std::string_view::npos)
      throw std::logic_error("enumeration value with an initialiser: " + std::string(item));
    if (!item.empty()) _names.emplace_back(item);
    start = end + 1;
  }
}

std::string_view EnumNameTable::Name(int value) const {
  if (value < 0 || static_cast<size_t>(value) >= _names.size()) return {};
  return _names[static_cast<size_t>(value)];
}

int EnumNameTable::Find(std::string_view name) const {
  for (size_t i = 0; i < _names.size(); ++i)
    if (_names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string EnumNameTable::List() const {
  std::string out;
  for (auto& n : _names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace engine
