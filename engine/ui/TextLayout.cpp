#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

uint32_t NextCodepoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = c & (0x3Fu >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3Fu);
  }
  return cp;
}

namespace {

// The smallest unit the line breaker moves: a word part of one run, a run of spaces, or a
// sprite. Words that span runs ("<color>ab</color>cd") are several atoms without a space
// between them, and stay together.
struct Atom {
  const TextRun* run;
  std::string text;
  float size, width;
  bool space;
};

struct Line {
  std::vector<Atom> atoms;
  float width = 0.0f;  // without trailing spaces
  float ascent = 0.0f, descent = 0.0f;
};

float Width(const std::string& s, float size, const FontMetrics& font) {
  float w = 0.0f;
  for (size_t i = 0; i < s.size();) w += font.Advance(NextCodepoint(s, i), size);
  return w;
}

// Cuts the runs into atoms, one list per paragraph (line breaks end paragraphs).
std::vector<std::vector<Atom>> Paragraphs(const std::vector<TextRun>& runs, const TextLayout::Options& o,
                                          const FontMetrics& font) {
  std::vector<std::vector<Atom>> paragraphs(1);
  for (const TextRun& r : runs) {
    float size = r.size * o.scale;
    if (r.kind == TextRun::Kind::LineBreak) {
      paragraphs.emplace_back();
    } else if (r.kind == TextRun::Kind::Sprite) {
      float aspect = o.spriteAspect ? o.spriteAspect(r) : 1.0f;
      paragraphs.back().push_back({&r, "", size, size * (aspect > 0.0f ? aspect : 1.0f), false});
    } else {
      size_t i = 0;
      while (i < r.text.size()) {
        bool space = r.text[i] == ' ';
        size_t j = i;
        while (j < r.text.size() && (r.text[j] == ' ') == space) ++j;
        std::string part = r.text.substr(i, j - i);
        paragraphs.back().push_back({&r, part, size, Width(part, size, font), space});
        i = j;
      }
    }
  }
  return paragraphs;
}

// Fills lines word by word; with `wrap`, a word that would pass `width` starts a new line.
std::vector<Line> BreakLines(const std::vector<std::vector<Atom>>& paragraphs, bool wrap, float width) {
  std::vector<Line> lines;
  for (auto& atoms : paragraphs) {
    lines.emplace_back();
    for (size_t i = 0; i < atoms.size();) {
      // The next word: atoms up to the next space.
      size_t j = i;
      float wordWidth = 0.0f;
      if (atoms[i].space) {
        j = i + 1;
        wordWidth = atoms[i].width;
      } else {
        while (j < atoms.size() && !atoms[j].space) wordWidth += atoms[j++].width;
      }
      Line* line = &lines.back();
      float lineEnd = 0.0f;
      for (auto& a : line->atoms) lineEnd += a.width;
      bool isSpace = atoms[i].space;
      if (wrap && !isSpace && !line->atoms.empty() && lineEnd + wordWidth > width + 1e-3f) {
        // Spaces at a wrap point vanish.
        while (!line->atoms.empty() && line->atoms.back().space) line->atoms.pop_back();
        lines.emplace_back();
        line = &lines.back();
      }
      for (size_t k = i; k < j; ++k) line->atoms.push_back(atoms[k]);
      i = j;
    }
  }
  return lines;
}

// Line boxes: the tallest run of each line decides; an empty line keeps the height of the
// text's first run so that blank lines still take room.
void MeasureLines(std::vector<Line>& lines, const std::vector<TextRun>& runs, float scale,
                  const FontMetrics& font) {
  float fallbackSize = 0.0f;
  for (const TextRun& r : runs)
    if (r.kind != TextRun::Kind::LineBreak) {
      fallbackSize = r.size * scale;
      break;
    }
  if (fallbackSize <= 0.0f && !runs.empty()) fallbackSize = runs.front().size * scale;
  for (Line& l : lines) {
    float w = 0.0f, end = 0.0f;
    for (auto& a : l.atoms) {
      end += a.width;
      if (!a.space) w = end;
      l.ascent = std::max(l.ascent, font.Ascent(a.size));
      l.descent = std::max(l.descent, font.Descent(a.size));
    }
    l.width = w;
    if (l.atoms.empty()) {
      l.ascent = font.Ascent(fallbackSize);
      l.descent = font.Descent(fallbackSize);
    }
  }
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, const Rect& rect, const Options& o,
                             const FontMetrics& font) {
  TextLayout out;
  std::vector<Line> lines =
      BreakLines(Paragraphs(runs, o, font), o.wordWrap && rect.width > 0.0f, rect.width);
  MeasureLines(lines, runs, o.scale, font);

  float height = 0.0f, width = 0.0f;
  for (size_t i = 0; i < lines.size(); ++i) {
    height += (lines[i].ascent + lines[i].descent) * (i == 0 ? 1.0f : o.lineSpacing);
    width = std::max(width, lines[i].width);
  }
  out._blockSize = {width, height};
  out._lines = static_cast<int>(lines.size());

  Vector2 f = AnchorFraction(o.alignment);
  float top = rect.y + f.y * (rect.height - height) + height;
  float baseline = top;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    baseline -= i == 0 ? l.ascent : (lines[i - 1].descent + l.ascent) * o.lineSpacing;
    float x = rect.x + f.x * (rect.width - l.width);
    for (const Atom& a : l.atoms) {
      TextPiece* last = out._pieces.empty() ? nullptr : &out._pieces.back();
      bool merge = last && last->run == a.run && last->line == static_cast<int>(i) &&
                   a.run->kind == TextRun::Kind::Text;
      if (merge) {
        last->text += a.text;
        last->width += a.width;
      } else {
        TextPiece p;
        p.run = a.run;
        p.text = a.text;
        p.origin = {x, baseline};
        p.size = a.size;
        p.width = a.width;
        p.line = static_cast<int>(i);
        out._pieces.push_back(std::move(p));
      }
      x += a.width;
    }
  }
  return out;
}

}  // namespace engine
