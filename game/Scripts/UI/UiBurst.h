#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}  // namespace engine

/// A burst drawn with the interface itself: a ring of small pictures that fly out from this
/// element and fade. Particle effects are drawn with the world, under every screen-space
/// canvas, so an effect meant to be seen over an open screen is made of interface images.
class UiBurst : public engine::Component {
 public:
  engine::Ref<engine::Sprite> _sprite;
  engine::Color _color{1.0f, 0.9f, 0.25f, 1.0f};
  int _count = 12;
  /// How far the pictures fly, canvas units.
  float _distance = 300.0f;
  float _size = 64.0f;
  float _duration = 0.6f;

  /// Starts one burst; bursts may overlap.
  void Play();
  /// Pictures of bursts still flying.
  int flying() const;

  static void Bind(engine::Binder<UiBurst>& b);
};
