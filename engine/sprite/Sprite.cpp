/*
 * Registers a Sprite's fields for content loading and derives texture coordinates and aspect from
 * its pixel rect, with fallbacks for an empty one.
 */
#include "engine/sprite/Sprite.h"

#include "engine/content/Codec.h"
#include "engine/sprite/RectCodec.h"

namespace engine {

void Sprite::Bind(Binder<Sprite>& b) {
  b.Field("texture", &Sprite::texture);
  b.Field("rect", &Sprite::rect);
  b.Field("pivot", &Sprite::pivot);
  b.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
  b.Field("sheet", &Sprite::sheet);
  b.Field("index", &Sprite::index);
}

Vector4 Sprite::UvRect(Vector2 textureSize) const {
  // The fallback also avoids dividing by zero. Otherwise rect (64, 0, 64, 64) in a 256 by 128
  // texture gives (0.25, 0, 0.5, 0.5).
  if (rect.width <= 0.0f || rect.height <= 0.0f || textureSize.x <= 0.0f || textureSize.y <= 0.0f)
    return {0.0f, 0.0f, 1.0f, 1.0f};
  return {rect.x / textureSize.x, rect.y / textureSize.y, rect.xMax() / textureSize.x,
          rect.yMax() / textureSize.y};
}

float Sprite::aspect() const {
  return rect.width > 0.0f && rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

}  // namespace engine
