/*
 * Loads content images once per path and serves them from two caches: Get hands out a texture of
 * its own, Picture a place in the shared atlas, falling back to Get when the atlas cannot take the
 * image. Both store an entry before loading, so a failure is remembered and not tried again. Init
 * has to run before pictures are packed, and PackArtFolders merely calls Picture ahead of time for
 * the files it finds. Returned pointers stay valid for the cache's lifetime, as entries are not
 * erased.
 */
#include "engine/gl/TextureCache.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"

namespace render {

namespace fs = std::filesystem;

namespace {
// Pictures larger than this on either side keep a texture of their own.
constexpr int kMaxPacked = 1024;
}  // namespace

// Entries of _pictures only borrow texture names, from the atlas or from _textures, so they are
// not deleted here.
TextureCache::~TextureCache() {
  for (auto& [path, t] : _textures)
    if (t.id) glDeleteTextures(1, &t.id);
  if (_white.id) glDeleteTextures(1, &_white.id);
}

void TextureCache::Init() {
  const unsigned char px[4] = {255, 255, 255, 255};
  _white = Upload(px, 1, 1);
  _atlas.Init();
  // A white square: untextured quads join the batch of the pictures around them.
  std::vector<unsigned char> white(16 * 16 * 4, 255);
  _atlas.Place("", white.data(), 16, 16);
  _whitePicture = *_atlas.Find("");
  // Moves to the middle of the square and then drops the scale to zero, so any (u, v) reads that
  // one point, 8 pixels from each edge. The shift must come first, as it uses the scale.
  _whitePicture.u0 += _whitePicture.uScale * 0.5f;
  _whitePicture.v0 += _whitePicture.vScale * 0.5f;
  _whitePicture.uScale = _whitePicture.vScale = 0.0f;
}

void TextureCache::PackArtFolders() {
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  if (!db) return;
  // Every picture once, by its content path (a later root's file overrides an earlier one's),
  // tallest first, which packs rows tightly.
  std::set<std::string> paths;
  for (const std::string& root : db->roots()) {
    // The error_code overloads make an unreadable folder end the walk instead of throwing.
    std::error_code ec;
    const fs::path art = fs::path(root) / "art";
    if (!fs::is_directory(art, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(art, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".png")
        paths.insert(it->path().lexically_relative(root).generic_string());
  }
  struct Size {
    std::string path;
    int w, h;
  };
  std::vector<Size> sizes;
  for (const std::string& path : paths) {
    int w = 0, h = 0, n = 0;
    // stbi_info gets the size without decoding the pixels. Files left out here are still loaded
    // when first asked for.
    if (stbi_info(db->ResolveFile(path).c_str(), &w, &h, &n) && w <= kMaxPacked && h <= kMaxPacked)
      sizes.push_back({path, w, h});
  }
  // Equal heights keep the sorted path order of the set, so the same files are packed in the same
  // order.
  std::stable_sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) { return a.h > b.h; });
  for (const Size& s : sizes) Picture(s.path);
  _atlas.Commit();
}

const AtlasPlace* TextureCache::Picture(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = _pictures.find(path);
  if (it != _pictures.end()) return it->second.texture ? &it->second : nullptr;
  // The reference outlives the Get call below, which fills a different map.
  AtlasPlace& slot = _pictures[path];
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  const std::string file = db ? db->ResolveFile(path) : std::string();
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds, matching the upload format.
  unsigned char* pixels = file.empty() ? nullptr : stbi_load(file.c_str(), &w, &h, &n, 4);
  if (pixels && w <= kMaxPacked && h <= kMaxPacked && _atlas.Place(path, pixels, w, h)) {
    stbi_image_free(pixels);
    slot = *_atlas.Find(path);
    return &slot;
  }
  if (pixels) stbi_image_free(pixels);
  // Too big for the atlas, or it is full: the picture's own texture (which reports failures).
  if (const Texture* t = Get(path)) {
    // The slot keeps its default offset 0 and scale 1, so U and V return coordinates unchanged for
    // a whole texture.
    slot.texture = t->id;
    slot.width = t->width;
    slot.height = t->height;
  }
  return slot.texture ? &slot : nullptr;
}

// The caller owns the returned id, since Texture has no destructor. The new texture is left bound
// to the active unit.
Texture TextureCache::Upload(const unsigned char* rgba, int width, int height) {
  Texture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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
  // An entry with id 0 is an earlier failure, answered without a second warning.
  if (it != _textures.end()) return it->second.id ? &it->second : nullptr;
  Texture& slot = _textures[path];  // a failed load stays as an empty slot, so it is reported once
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  std::string file = db ? db->ResolveFile(path) : std::string();
  if (file.empty()) {
    engine::Debug::LogWarning("texture \"" + path + "\": no such content file");
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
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
