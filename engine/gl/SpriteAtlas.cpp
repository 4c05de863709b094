/*
 * Packs pictures in rows into one RGBA texture and remembers by key where each one landed. Both
 * ways of placing end in Put, which gets a spot from the packer, builds the bordered block in
 * memory and uploads it to the full-size level only. Commit later remakes the smaller levels once
 * for any number of placements. Init must come first, because Put refuses new keys while there is
 * no texture. Space is not given back.
 */
#include "engine/gl/SpriteAtlas.h"

#include <algorithm>

namespace render {

namespace {
// For positive v, the next multiple of grid: 17 on a grid of 16 gives 32, and 16 stays 16.
int RoundUp(int v, int grid) {
  return (v + grid - 1) / grid * grid;
}
}  // namespace

SpriteAtlas::~SpriteAtlas() {
  if (_texture) glDeleteTextures(1, &_texture);
}

void SpriteAtlas::Init() {
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  // Level by level, so that the unused parts read as transparent at every size.
  std::vector<unsigned char> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 0, side = kSize; level <= kLevels; ++level, side /= 2)
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  // Only levels 0 to 4 exist (2048 down to 128 pixels). This limit makes the texture complete
  // without the rest and stops glGenerateMipmap there.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool SpriteAtlas::Packer::Next(int width, int height, int pad, int& outX, int& outY) {
  // A 100 x 40 picture with pad 16 takes 112 + 32 = 144 by 48 + 32 = 80. Placed first, its own
  // pixels start at (16, 16) and the next block at x = 144.
  const int w = RoundUp(width, kPad) + 2 * pad, h = RoundUp(height, kPad) + 2 * pad;
  // Works on copies, so a picture that is refused leaves the packer unchanged and a smaller one
  // may still fit.
  int nx = x, ny = y, row = rowHeight;
  if (nx + w > kSize) {  // a new row
    nx = 0;
    ny += row;
    row = 0;
  }
  if (w > kSize || ny + h > kSize) return false;
  outX = nx + pad;
  outY = ny + pad;
  x = nx + w;
  y = ny;
  rowHeight = std::max(row, h);
  return true;
}

bool SpriteAtlas::Place(const std::string& key, const unsigned char* rgba, int width, int height) {
  return Put(key, rgba, width, height, kPad);
}

bool SpriteAtlas::Put(const std::string& key, const unsigned char* rgba, int width, int height, int pad) {
  if (_places.count(key)) return true;
  if (!_texture || width <= 0 || height <= 0) return false;
  int x = 0, y = 0;
  if (!_packer.Next(width, height, pad, x, y)) return false;
  // The picture with its border, the border taken from the opposite edges (repeat wrapping).
  const int bw = width + 2 * pad, bh = height + 2 * pad;
  std::vector<unsigned char> block(static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4);
  for (int by = 0; by < bh; ++by) {
    // The remainder of a negative number is negative in C++, hence the added height and second
    // modulo: with pad 16 and height 40, row 0 gives -16, then 24. This also holds for pictures
    // smaller than the border.
    const int sy = ((by - pad) % height + height) % height;
    for (int bx = 0; bx < bw; ++bx) {
      const int sx = ((bx - pad) % width + width) % width;
      std::copy_n(rgba + (static_cast<size_t>(sy) * width + sx) * 4, 4,
                  &block[(static_cast<size_t>(by) * bw + bx) * 4]);
    }
  }
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x - pad, y - pad, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
  AtlasPlace p;
  p.texture = _texture;
  p.width = width;
  p.height = height;
  p.u0 = static_cast<float>(x) / kSize;
  p.v0 = static_cast<float>(y) / kSize;
  p.uScale = static_cast<float>(width) / kSize;
  p.vScale = static_cast<float>(height) / kSize;
  _places[key] = p;
  _dirty = true;
  return true;
}

bool SpriteAtlas::PlaceCoverage(const std::string& key, const unsigned char* coverage, int width,
                                int height) {
  // White with coverage as alpha lets glyphs go through the same RGBA program as pictures.
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
    rgba[i * 4 + 3] = coverage[i];
  return Put(key, rgba.data(), width, height, 0);
}

const AtlasPlace* SpriteAtlas::Find(const std::string& key) const {
  auto it = _places.find(key);
  // The pointer stays valid as more keys are placed: entries are not erased, and an unordered_map
  // keeps its elements in place when it grows.
  return it == _places.end() ? nullptr : &it->second;
}

void SpriteAtlas::Commit() {
  if (!_dirty) return;
  glBindTexture(GL_TEXTURE_2D, _texture);
  glGenerateMipmap(GL_TEXTURE_2D);
  _dirty = false;
}

}  // namespace render
