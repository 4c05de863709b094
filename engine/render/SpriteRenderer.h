#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"

namespace engine {

/// Draws a sprite as a flat picture in the world: in its object's local x/y plane (a ground
/// marker is turned to lie flat), or, as a billboard, always facing the camera. Its size is the
/// sprite's pixel size over pixelsPerUnit in the object's local units (so the object's scale
/// applies); the sprite's pivot sits on the object's position. The material's shading hint "ring" shows only
/// the arc of
/// "_Arc2" degrees, clockwise from the picture's top.
class SpriteRenderer : public Renderer {
 public:
  Ref<Sprite> sprite;
  /// Multiplied with the sprite (and the material's color).
  Color color = Color::White();
  /// Faces the camera whichever way the object is turned.
  bool billboard = false;
  bool flipX = false;
  bool flipY = false;

  /// Size of the drawn quad in the object's local units: the sprite's pixel size (the whole
  /// texture's, `textureSize`, when its rect is left empty) over pixelsPerUnit.
  Vector2 LocalSize(Vector2 textureSize) const;

  /// Names the authored fields for content, clones and the state dump.
  static void Bind(Binder<SpriteRenderer>& b);
};

}  // namespace engine
