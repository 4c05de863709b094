#pragma once
#include <string>
#include <vector>

#include "engine/gl/Font.h"
#include "engine/gl/QuadBatch.h"
#include "engine/gl/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace render {

/// Draws UI items (Images with their fills, Texts with rich-text runs, outlines and inline
/// sprites) into a QuadBatch. Screen-space items are drawn in pixels; world-space ones in
/// their canvas's plane, mapped to the world by the canvas transform.
class UiPainter {
 public:
  /// The sheet of inline <sprite index=N> tags that name none.
  static constexpr const char* kDefaultSheet = "SpritesSheet2";

  /// `fontPlace` is where the font's glyphs lie in the shared atlas; without one the glyphs
  /// are read from the font's own texture.
  UiPainter(QuadBatch& batch, TextureCache& textures, const Font* font, const AtlasPlace* fontPlace)
      : _batch(batch), _textures(textures), _font(font), _fontPlace(fontPlace) {}

  /// Adds one item; `toBatch` maps the item's 2D space (pixels or canvas units) into the
  /// batch's space (identity for the screen, the canvas transform for the world).
  void Draw(const engine::UiDrawItem& item, const engine::Matrix4& toBatch);

 private:
  void DrawImage(const engine::UiDrawItem& item, const engine::Matrix4& m);
  void DrawText(const engine::UiDrawItem& item, const engine::Matrix4& m);
  void AddGlyphs(const std::string& text, engine::Vector2 origin, float size, const engine::Color& color,
                 const engine::Matrix4& m);
  void AddSprite(const engine::Sprite* sprite, const engine::Rect& rect, const engine::Color& color,
                 const engine::Matrix4& m);

  QuadBatch& _batch;
  TextureCache& _textures;
  void UseFont();
  const Font* _font;
  const AtlasPlace* _fontPlace;
};

}  // namespace render
