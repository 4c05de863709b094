#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

/// Keeps the raid's targets in sight under the top of the screen. The panels there (resources,
/// castle bar, waves) sit where the layout puts them in both orientations, but on a long level
/// the far castle, or an enemy walking past, can stand right behind one of them. Each frame the
/// castle's parts and every enemy are projected to the screen. With a band set, the panels never
/// fade (the castle's hit points and the counts must stay readable): the dark band behind them
/// deepens while a target is behind a panel and lightens to `_bandClearAlpha` once the view is
/// clear. Without one, a watched panel with a target behind it fades to `_seeThroughAlpha`.
/// The look behind the panels is taken ten times a second, which is quicker than the fade and
/// spares walking the scene's objects every frame.
class HudSeeThrough : public engine::Component {
 public:
  /// The faded panels, each with its own group so the others stay opaque.
  std::vector<engine::Ref<engine::CanvasGroup>> _panels;
  /// Alpha of a panel with a target behind it.
  float _seeThroughAlpha = 0.3f;
  /// Seconds from opaque to see-through and back.
  float _fadeTime = 0.15f;
  /// A darkened strip drawn under the panels; when set, it is what changes instead of them.
  engine::Ref<engine::CanvasGroup> _band;
  /// Alpha of the band while nothing is behind the panels.
  float _bandClearAlpha = 0.35f;

  static void Bind(engine::Binder<HudSeeThrough>& b);

 protected:
  void Start() override;
  void LateUpdate() override;
  void Validate() const override;

 private:
  /// Screen points (pixels, origin bottom-left) of the castle's parts and the enemies in view.
  std::vector<engine::Vector2> TargetPoints() const;

  /// Sets `_covered` from the targets' screen points and the panels' rects.
  void Look();

  std::vector<engine::Ref<engine::Transform>> _castleParts;
  std::vector<bool> _covered;
  float _sinceLook = 0.0f;
};
