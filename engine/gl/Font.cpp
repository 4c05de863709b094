/*
 * Bakes a TrueType file into glyph boxes and a one-byte-per-pixel coverage atlas. Load reads the
 * file, takes its vertical metrics, packs a fixed set of code point spans, then uploads the pixels
 * as a GL texture and keeps them for callers too. Get looks glyphs up in the resulting table, and
 * until Load fills it returns a zeroed glyph. Load needs a current GL context, as does destroying
 * a loaded font.
 */
#include "engine/gl/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <exception>
#include <string>
#include <vector>

#include "engine/io/File.h"

namespace render {

Font::~Font() {
  if (_texture) glDeleteTextures(1, &_texture);
}

bool Font::Load(const std::string& file, std::string& error) {
  std::string bytes;
  try {
    bytes = engine::File::ReadAllText(file);
  } catch (const std::exception&) {
    error = "cannot read " + file;
    return false;
  }
  std::vector<unsigned char> ttf(bytes.begin(), bytes.end());
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    error = file + " is not a TrueType font";
    return false;
  }
  float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  _ascent = static_cast<float>(asc) * scale;
  // The font gives its descent as negative below the baseline; the sign is flipped so that
  // _descent is a positive distance.
  _descent = static_cast<float>(-desc) * scale;

  // Printable ASCII and Latin-1, plus the few symbols captions use.
  struct Span {
    uint32_t first, count;
  };
  // Each span is a first code point and a count: {32, 95} covers 32 to 126, {160, 96} covers 160
  // to 255.
  const Span spans[] = {{32, 95}, {160, 96}, {0x2022, 1}, {0x2026, 1}, {0x2191, 1}, {0x2605, 1}, {0xFFFD, 1}};
  std::vector<unsigned char> atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, atlas.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
    error = "cannot start packing " + file;
    return false;
  }
  stbtt_PackSetOversampling(&pc, 2, 2);
  std::vector<std::vector<stbtt_packedchar>> packed;
  for (const Span& s : spans) {
    packed.emplace_back(s.count);
    stbtt_PackFontRange(&pc, ttf.data(), 0, kBakeSize, static_cast<int>(s.first), static_cast<int>(s.count),
                        packed.back().data());
  }
  stbtt_PackEnd(&pc);

  _ranges.clear();
  for (size_t r = 0; r < packed.size(); ++r) {
    Range range{spans[r].first, {}};
    for (uint32_t i = 0; i < spans[r].count; ++i) {
      float x = 0.0f, y = 0.0f;
      stbtt_aligned_quad q;
      // x and y restart at zero for each glyph, so its box is relative to the pen and the advance
      // is kept separately.
      stbtt_GetPackedQuad(packed[r].data(), kAtlasSize, kAtlasSize, static_cast<int>(i), &x, &y, &q, 0);
      // stb_truetype measures y downwards from the baseline; the UI measures it upwards.
      range.glyphs.push_back({q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t1, q.s1, q.t0, packed[r][i].xadvance});
    }
    _ranges.push_back(std::move(range));
  }
  // Must follow the filling of _ranges, since Get searches them and falls back to _missing itself.
  _missing = Get(0xFFFD);

  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Moved only after the upload, which reads from atlas.
  _coverage = std::move(atlas);
  return true;
}

// Subtracting the range's first code point gives the index: 65 lies in the range from 32, so it is
// glyph 33.
const Font::Glyph& Font::Get(uint32_t cp) const {
  for (auto& r : _ranges)
    if (cp >= r.first && cp < r.first + r.glyphs.size()) return r.glyphs[cp - r.first];
  return _missing;
}

}  // namespace render
