/*
 * Loads content images into GL textures on first request and answers later requests from a map by
 * path. Failures are remembered as entries with id 0, so a bad path costs one file attempt and one
 * warning. The textures are freed with the cache, which needs the GL context to be current then.
 */
#include "app/render/TextureCache.h"

#include <stb_image.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"

namespace render {

TextureCache::~TextureCache() {
  for (auto& [path, t] : _textures)
    if (t.id) glDeleteTextures(1, &t.id);
  if (_white.id) glDeleteTextures(1, &_white.id);
}

void TextureCache::Init() {
  const unsigned char px[4] = {255, 255, 255, 255};
  _white = Upload(px, 1, 1);
}

Texture TextureCache::Upload(const unsigned char* rgba, int width, int height) {
  Texture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads mipmaps, so they must be built, and only after the base level
  // is filled.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

const Texture* TextureCache::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = _textures.find(path);
  if (it != _textures.end()) return it->second.id ? &it->second : nullptr;
  // Map entries do not move when others are added, so pointers handed out earlier stay valid.
  Texture& slot = _textures[path];  // a failed load stays as an empty slot, so it is reported once
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  std::string file = db ? db->ResolveFile(path) : std::string();
  if (file.empty()) {
    engine::Debug::LogWarning("texture \"" + path + "\": no such content file");
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  // The final 4 forces RGBA output, as Upload expects, whatever channel count the file has.
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!pixels) {
    engine::Debug::LogWarning("texture \"" + path + "\": " + stbi_failure_reason());
    return nullptr;
  }
  slot = Upload(pixels, w, h);
  stbi_image_free(pixels);
  return &slot;
}

}  // namespace render
