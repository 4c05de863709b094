#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class Binder;

/// A picture cut from a texture: what Image and SpriteRenderer draw and what inline
/// <sprite> tags of rich text name. An asset, authored as content/sprites/<name>.json:
///   {"type": "Sprite", "texture": "art/icons.png", "rect": [0, 0, 64, 64]}
/// or built by a SpriteSheet for each of its cells.
class Sprite : public Object {
 public:
  /// Content-relative path of the image file ("art/icons.png").
  std::string texture;
  /// Pixel rect inside the texture. Unlike UI rects its origin is the image's TOP-left corner,
  /// as image files and stb_image store rows; a zero width or height means the whole texture.
  Rect rect;
  /// Normalised point of the sprite that sits on its object's position (SpriteRenderer).
  Vector2 pivot{0.5f, 0.5f};
  /// Texture pixels per world unit for SpriteRenderer.
  float pixelsPerUnit = 100.0f;
  /// Name of the sheet the sprite was cut from ("SpritesSheet2"), "" for a lone sprite.
  std::string sheet;
  /// Cell index inside that sheet, -1 for a lone sprite.
  int index = -1;

  /// Size in texture pixels; zero when the rect is left empty (the whole texture, size unknown
  /// until the renderer has read the image).
  Vector2 pixelSize() const { return rect.size(); }
  /// Texture coordinates for a texture of the given pixel size, as (u0, vTop, u1, vBottom):
  /// v = 0 is the image's first row, which is what a texture uploaded without flipping uses.
  Vector4 UvRect(Vector2 textureSize) const;
  /// Width over height of the picture, 1 when unknown.
  float aspect() const;

  static void Bind(Binder<Sprite>& b);
};

}  // namespace engine
