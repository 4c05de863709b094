#pragma once
#include <string>
#include <unordered_map>

#include "app/render/Gl.h"

namespace render {

/// A texture on the GPU with its pixel size.
struct Texture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
};

/// Textures read from content image files ("art/icons.png"), uploaded on first use and kept
/// for the run. Rows are uploaded as the file stores them, top row first, so v = 0 is the top
/// of the picture (the convention of Sprite::UvRect).
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// Creates the built-in white texture; call with a current GL context.
  void Init();
  /// The texture of a content image, or nullptr when it cannot be read (reported once).
  const Texture* Get(const std::string& path);
  /// A 1 x 1 white texture, for untextured surfaces.
  const Texture& white() const { return _white; }
  /// Uploads RGBA pixels (top row first) as a texture with repeat wrapping and mipmaps.
  static Texture Upload(const unsigned char* rgba, int width, int height);

 private:
  Texture _white;
  std::unordered_map<std::string, Texture> _textures;
};

}  // namespace render
