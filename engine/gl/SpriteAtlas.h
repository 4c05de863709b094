#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/Gl.h"

namespace render {

/// Where a picture lies in a texture: the texture, the picture's own pixel size, and the map
/// from the picture's texture coordinates (0..1, v = 0 at its top) into the texture's.
struct AtlasPlace {
  GLuint texture = 0;
  int width = 0, height = 0;
  float u0 = 0.0f, v0 = 0.0f, uScale = 1.0f, vScale = 1.0f;
  /// The texture coordinate of the picture's own (u, v).
  float U(float u) const { return u0 + u * uScale; }
  float V(float v) const { return v0 + v * vScale; }
};

/// One large texture holding the interface's pictures and the fonts' glyphs, so that a whole
/// interface, text and images together, is one draw call. Pictures are packed in rows; each
/// sits on a 16-pixel grid inside a 16-pixel border that repeats its opposite edges, so that
/// smooth sampling and the first four reduced sizes read exactly what a texture of its own
/// (with repeat wrapping) gives. Glyphs must be read at full size only (their fonts had no
/// reduced sizes): QuadBatch's sharp quads do that.
class SpriteAtlas {
 public:
  /// Side of the texture: the smallest any OpenGL ES 3.0 device must offer.
  static constexpr int kSize = 2048;
  /// Border and grid of each picture; also how far reduced sizes stay clean (2^4 = 16).
  static constexpr int kPad = 16;
  static constexpr int kLevels = 4;

  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// Makes the (empty, transparent) texture; call with a current GL context.
  void Init();
  /// Places RGBA pixels (top row first) under `key`; false when they do not fit (the caller
  /// keeps a texture of their own). Placing a key twice keeps the first place.
  bool Place(const std::string& key, const unsigned char* rgba, int width, int height);
  /// Places a one-channel coverage bitmap (a font's glyphs) as white with that alpha, without
  /// a border: it is read at full size only, and its glyphs keep clear of its edges.
  bool PlaceCoverage(const std::string& key, const unsigned char* coverage, int width, int height);
  /// The place of a key, or nullptr when it was never placed.
  const AtlasPlace* Find(const std::string& key) const;
  /// Sends what was placed since the last call and remakes the reduced sizes; call before
  /// drawing (cheap when nothing changed).
  void Commit();
  GLuint texture() const { return _texture; }

  /// Rows of places, left to right and top to bottom. Pure bookkeeping (no GL), for tests.
  struct Packer {
    int x = 0, y = 0, rowHeight = 0;
    /// The top-left pixel of a picture of `width` x `height` inside a border of `pad` pixels,
    /// on the 16-pixel grid, after the ones packed so far; false when it does not fit.
    bool Next(int width, int height, int pad, int& outX, int& outY);
  };

 private:
  bool Put(const std::string& key, const unsigned char* rgba, int width, int height, int pad);

  GLuint _texture = 0;
  Packer _packer;
  bool _dirty = false;
  std::unordered_map<std::string, AtlasPlace> _places;
};

}  // namespace render
