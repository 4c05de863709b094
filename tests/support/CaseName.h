#pragma once
#include <cctype>
#include <string>
#include <string_view>

/// A case's description as a GoogleTest parameter name: its words run together, each
/// capitalised, everything but letters and digits dropped ("the parent moves" gives
/// "TheParentMoves", "Tween::To real" gives "TweenToReal").
inline std::string CaseName(std::string_view text) {
  std::string out;
  bool capital = true;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      capital = true;
      continue;
    }
    out += capital ? static_cast<char>(std::toupper(c)) : ch;
    capital = false;
  }
  return out;
}
