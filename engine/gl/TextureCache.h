#pragma once
#include <string>
#include <unordered_map>

#include "engine/gl/Gl.h"
#include "engine/gl/SpriteAtlas.h"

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

  /// Creates the built-in white texture and the interface atlas; call with a current GL context.
  void Init();
  /// Packs every picture of the content's "art" folders that fits into the atlas, at load
  /// rather than at first sight (which would remake the atlas's reduced sizes mid-game).
  void PackArtFolders();
  /// The texture of a content image, or nullptr when it cannot be read (reported once).
  /// Meshes use these: their own textures, with repeat wrapping and scrolling offsets.
  const Texture* Get(const std::string& path);
  /// Where a content image is drawn from by sprites and the interface: its place in the atlas,
  /// or its own texture when it did not fit; nullptr when it cannot be read.
  const AtlasPlace* Picture(const std::string& path);
  /// The white place of the atlas, for untextured interface quads.
  const AtlasPlace& whitePicture() const { return _whitePicture; }
  SpriteAtlas& atlas() { return _atlas; }
  /// A 1 x 1 white texture, for untextured surfaces.
  const Texture& white() const { return _white; }
  /// Uploads RGBA pixels (top row first) as a texture with repeat wrapping and mipmaps.
  static Texture Upload(const unsigned char* rgba, int width, int height);

 private:
  Texture _white;
  std::unordered_map<std::string, Texture> _textures;
  SpriteAtlas _atlas;
  AtlasPlace _whitePicture;
  std::unordered_map<std::string, AtlasPlace> _pictures;  // by path; texture 0 when unreadable
};

}  // namespace render
