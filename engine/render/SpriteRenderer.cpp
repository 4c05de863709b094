/*
 * Sizes a sprite's quad and binds its authored fields after the base renderer's.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/Codec.h"

namespace engine {

Vector2 SpriteRenderer::LocalSize(Vector2 textureSize) const {
  const Sprite* s = sprite.get();
  // The sprite's size counts only if both sides are above 0; 200 x 50 pixels at 100 per unit give
  // 2 x 0.5.
  Vector2 pixels = s && s->pixelSize().x > 0.0f && s->pixelSize().y > 0.0f ? s->pixelSize() : textureSize;
  float ppu = s && s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit : 100.0f;
  return pixels / ppu;
}

void SpriteRenderer::Bind(Binder<SpriteRenderer>& b) {
  b.Base<Renderer>();
  b.Field("sprite", &SpriteRenderer::sprite);
  b.Field("color", &SpriteRenderer::color);
  b.Field("billboard", &SpriteRenderer::billboard);
  b.Field("flipX", &SpriteRenderer::flipX);
  b.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
