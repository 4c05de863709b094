/*
 * Spawns a ring of image objects under this element, each with its own move, shrink and fade
 * tweens and a timed destroy. No list of pieces is held: the shared object name is how the count
 * finds them again.
 */
#include "Scripts/UI/UiBurst.h"

#include <cmath>
#include <memory>

#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
const char* const kPiece = "Burst Piece";
}

void UiBurst::Play() {
  engine::Scene* scene = gameObject().scene();
  if (!scene || !gameObject().activeInHierarchy()) return;
  for (int i = 0; i < _count; ++i) {
    engine::GameObject& piece = scene->CreateObject(kPiece, &transform());
    auto& rect = piece.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {_size, _size};
    auto& image = piece.AddComponent<engine::Image>();
    image.sprite = _sprite;
    image.color = _color;
    // The pieces fly over other controls and must not catch the pointer in their place.
    image.raycastTarget = false;
    // The half step turns the ring off the axes: with 12 pieces the first flies out at 15 degrees
    // and the others follow every 30.
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(_count);
    const engine::Vector3 out{std::cos(angle) * _distance, std::sin(angle) * _distance, 0.0f};
    engine::TweenLocalMove(piece.transform(), out, _duration);
    engine::TweenScale(piece.transform(), engine::Vector3{0.35f, 0.35f, 1.0f}, _duration);
    engine::Image* img = &image;
    // The lambdas hold a bare pointer to the image, hence the link that ties the tween to it.
    engine::Tween::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, _duration)
        .SetLink(image);
    engine::Destroy(piece, _duration);
  }
}

// Looks only at direct children, and skips pieces already queued for destruction.
int UiBurst::flying() const {
  int n = 0;
  for (int i = 0; i < transform().childCount(); ++i)
    if (transform().GetChild(i).gameObject().name() == kPiece &&
        !transform().GetChild(i).gameObject().destroyQueued())
      ++n;
  return n;
}

void UiBurst::Bind(engine::Binder<UiBurst>& b) {
  b.Field("_sprite", &UiBurst::_sprite);
  b.Field("_color", &UiBurst::_color);
  b.Field("_count", &UiBurst::_count);
  b.Field("_distance", &UiBurst::_distance);
  b.Field("_size", &UiBurst::_size);
  b.Field("_duration", &UiBurst::_duration);
  b.Method("Play", &UiBurst::Play);
}
