/*
 * Turns label markup into a flat list of runs in one left-to-right pass. Parse keeps a stack of
 * sizes and a stack of colors: opening tags push, closing tags pop, and every character or sprite
 * is emitted through Builder with the styles on top. The helpers above it are strict and return
 * false on any malformed value. Parse then emits just the '<' as text and resumes at the next
 * character, so a bad tag never loses input. Plain feeds the same Builder with one fixed style.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

struct Style {
  float size;
  std::optional<Color> color;
};

// Appends to a vector owned by the caller, which must outlive the builder.
class Builder {
 public:
  explicit Builder(std::vector<TextRun>& out) : _out(out) {}

  void Char(char c, const Style& s) {
    if (c == '\n') {
      TextRun r;
      r.kind = TextRun::Kind::LineBreak;
      r.size = s.size;
      _out.push_back(std::move(r));
      return;
    }
    // Only the last run is considered for merging, so a sprite or line break always separates text
    // even when the style on both sides is equal. Exact float comparison works because an
    // unchanged style is copied from the same stack entry.
    if (!_out.empty()) {
      TextRun& last = _out.back();
      if (last.kind == TextRun::Kind::Text && last.size == s.size && last.color == s.color) {
        last.text += c;
        return;
      }
    }
    TextRun r;
    r.text = std::string(1, c);
    r.size = s.size;
    r.color = s.color;
    _out.push_back(std::move(r));
  }
  void Chars(const std::string& text, const Style& s) {
    for (char c : text) Char(c, s);
  }
  void Sprite(const std::string& sheet, int index, const Style& s) {
    TextRun r;
    r.kind = TextRun::Kind::Sprite;
    r.size = s.size;
    r.color = s.color;
    r.sheet = sheet;
    r.index = index;
    _out.push_back(std::move(r));
  }

 private:
  std::vector<TextRun>& _out;
};

std::string Lower(std::string s) {
  // The unsigned char cast is required: std::tolower is undefined for negative values, which UTF-8
  // bytes can be where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A real number in plain decimal notation only ("12", "1.5"); no signs, exponents or spaces.
bool ParseNumber(const std::string& s, float& out) {
  if (s.empty()) return false;
  int dots = 0, digits = 0;
  for (char c : s) {
    if (c == '.')
      ++dots;
    else if (std::isdigit(static_cast<unsigned char>(c)))
      ++digits;
    else
      return false;
  }
  // Accepts "1." and ".5"; rejects "." for having no digit and "1.2.3" for having two dots.
  if (dots > 1 || digits == 0) return false;
  out = std::strtof(s.c_str(), nullptr);
  // A digit string too large for a float becomes infinity in strtof and is refused here. The
  // output has been overwritten by then, so callers must use it only on true.
  return std::isfinite(out);
}

bool ParseIndex(const std::string& s, int& out) {
  // Six digits give at most 999999, so atoi below cannot overflow an int.
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  out = std::atoi(s.c_str());
  return true;
}

// Strips one pair of matching quotes; false when a quote is left unbalanced.
bool Unquote(std::string& s) {
  if (s.empty()) return true;
  char q = s.front();
  if (q == '"' || q == '\'') {
    if (s.size() < 2 || s.back() != q) return false;
    s = s.substr(1, s.size() - 2);
    // The quote kind used outside may not appear inside, but the other kind may: "a'b" in double
    // quotes yields a'b.
    return s.find(q) == std::string::npos;
  }
  return s.find('"') == std::string::npos && s.find('\'') == std::string::npos;
}

bool ParseColor(std::string v, Color& out) {
  if (!Unquote(v) || v.empty()) return false;
  // The length counts the '#', so only six or eight hex digits get through; a short form such as
  // #fff is refused before the color parser sees it.
  if (v[0] == '#') return (v.size() == 7 || v.size() == 9) && Color::TryParseHtml(v, out);
  static const std::pair<const char*, Color> kNames[] = {{"black", {0, 0, 0, 1}},
                                                         {"blue", {0, 0, 1, 1}},
                                                         {"green", {0, 0.5f, 0, 1}},
                                                         {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                         {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                         {"orange", {1, 0.647f, 0, 1}},
                                                         {"purple", {0.627f, 0.125f, 0.941f, 1}},
                                                         {"red", {1, 0, 0, 1}},
                                                         {"white", {1, 1, 1, 1}},
                                                         {"yellow", {1, 0.922f, 0.016f, 1}}};
  std::string l = Lower(v);
  for (auto& [n, c] : kNames)
    if (l == n) {
      out = c;
      return true;
    }
  return false;
}

// Splits tag content on spaces that are outside quotes. False on an unterminated quote.
bool SplitAttributes(const std::string& body, std::vector<std::string>& parts) {
  std::string cur;
  char quote = 0;
  for (char c : body) {
    if (quote) {
      // Quotes stay in the part so that Unquote can check them later and ParseSprite can tell 3
      // from "3". For example, sprite="My Sheet" index=2 splits into sprite="My Sheet" and
      // index=2.
      cur += c;
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
      cur += c;
    } else if (c == ' ') {
      // Skipping empty parts lets several spaces in a row count as one separator.
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (quote) return false;
  if (!cur.empty()) parts.push_back(cur);
  return true;
}

struct SpriteTag {
  std::string sheet;
  int index = -1;
};

// The first part must be the sprite key and every later one an index. A tag without an index
// fails, and a later index replaces an earlier one, so sprite=3 index=5 yields 5.
bool ParseSprite(const std::string& body, SpriteTag& out) {
  std::vector<std::string> parts;
  if (!SplitAttributes(body, parts) || parts.empty()) return false;
  bool haveIndex = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    auto eq = p.find('=');
    std::string key = Lower(p.substr(0, eq));
    std::string value = eq == std::string::npos ? std::string() : p.substr(eq + 1);
    // Refuses a key followed by '=' and nothing else. A bare index key without '=' gets past this
    // test but fails in ParseIndex, which rejects an empty string.
    if (eq != std::string::npos && value.empty()) return false;
    if (i == 0) {
      if (key != "sprite") return false;
      if (eq == std::string::npos) continue;
      std::string v = value;
      if (!Unquote(v)) return false;
      if (v.empty()) return false;
      // <sprite=3> is an index, <sprite="3"> a sheet called "3".
      int idx;
      // Unquote changes the value only by stripping quotes, so equality means it was written bare.
      // A bare value that is not a valid index, such as Icons, is taken as the sheet name.
      if (v == value && ParseIndex(v, idx)) {
        out.index = idx;
        haveIndex = true;
      } else {
        out.sheet = v;
      }
    } else if (key == "index") {
      std::string v = value;
      if (!Unquote(v) || !ParseIndex(v, out.index)) return false;
      haveIndex = true;
    } else {
      return false;
    }
  }
  return haveIndex;
}

}  // namespace

std::vector<TextRun> RichText::Parse(const std::string& text, float baseSize) {
  std::vector<TextRun> out;
  Builder b(out);
  // The base size sits at the bottom and is never popped, so sizes.back() is valid throughout. The
  // color stack may be empty, which leaves the run's color unset.
  std::vector<float> sizes{baseSize};
  std::vector<Color> colors;
  auto style = [&] {
    Style s{sizes.back(), std::nullopt};
    if (!colors.empty()) s.color = colors.back();
    return s;
  };

  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '<') {
      b.Char(c, style());
      ++i;
      continue;
    }
    // Find the tag's end, allowing '>' inside quotes; a '<' before it means this one is text.
    size_t j = i + 1;
    char quote = 0;
    bool closed = false;
    for (; j < text.size(); ++j) {
      char d = text[j];
      if (quote) {
        if (d == quote) quote = 0;
      } else if (d == '"' || d == '\'') {
        quote = d;
      } else if (d == '>') {
        closed = true;
        break;
      } else if (d == '<' || d == '\n') {
        break;
      }
    }
    // Reached by a newline or a second '<' outside quotes, or by the end of the text, which an
    // unbalanced quote also runs into. In "a < b <size=50%>" the first '<' becomes text and the
    // second still opens a tag.
    if (!closed) {
      b.Char('<', style());
      ++i;
      continue;
    }
    std::string body = text.substr(i + 1, j - i - 1);
    std::string lower = Lower(body);
    bool ok = false;
    if (lower == "/size") {
      // The test against 1 protects the base entry; an extra closing tag is shown as text.
      if (sizes.size() > 1) {
        sizes.pop_back();
        ok = true;
      }
    } else if (lower == "/color") {
      if (!colors.empty()) {
        colors.pop_back();
        ok = true;
      }
    } else if (lower.rfind("size=", 0) == 0) {
      std::string v = body.substr(5);
      bool percent = !v.empty() && v.back() == '%';
      if (percent) v.pop_back();
      float n;
      if (ParseNumber(v, n)) {
        // A percentage applies to the enclosing size, not the base: from 36, 50% gives 18, and
        // 200% nested in that gives 36 again.
        sizes.push_back(percent ? sizes.back() * n / 100.0f : n);
        ok = true;
      }
    } else if (lower.rfind("color=", 0) == 0) {
      Color col;
      if (ParseColor(body.substr(6), col)) {
        colors.push_back(col);
        ok = true;
      }
    } else if (lower == "sprite" || lower.rfind("sprite=", 0) == 0 || lower.rfind("sprite ", 0) == 0) {
      SpriteTag s;
      if (ParseSprite(body, s)) {
        b.Sprite(s.sheet, s.index, style());
        ok = true;
      }
    }
    if (ok) {
      i = j + 1;
    } else {
      // Not markup: show the '<' and read on, so text inside it is parsed again normally.
      b.Char('<', style());
      ++i;
    }
  }
  return out;
}

std::vector<TextRun> RichText::Plain(const std::string& text, float baseSize) {
  std::vector<TextRun> out;
  Builder b(out);
  b.Chars(text, Style{baseSize, std::nullopt});
  return out;
}

std::string RichText::VisibleText(const std::vector<TextRun>& runs) {
  std::string s;
  for (auto& r : runs) {
    if (r.kind == TextRun::Kind::Text)
      s += r.text;
    else if (r.kind == TextRun::Kind::LineBreak)
      s += '\n';
  }
  return s;
}

}  // namespace engine
