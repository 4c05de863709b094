#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Template;
class Text;
}  // namespace engine

/// Flies a handful of resource icons across the interface: a random scatter near the start,
/// a pause, then all of them into the end target (the win screen's reward).
class ResourcesMover : public engine::Component {
 public:
  /// One flying icon.
  engine::Ref<engine::Template> _resourcePrefab;
  engine::Ref<engine::RectTransform> _startTarget;
  engine::Ref<engine::RectTransform> _endTarget;
  engine::Ref<engine::Text> _resourcesCountText;
  /// Spread of the first scatter, in the end parent's units.
  float _randomMovementMultiplier = 100.0f;
  /// Icons per flight, whatever amount the label shows.
  int _resourcesCount = 10;
  float _startMovementTime = 0.5f;
  float _delayTime = 0.3f;
  float _endMovementTime = 0.5f;

  /// The label shows count; the number of icons flown stays _resourcesCount.
  void SetResourcesCount(int count);
  /// Starts one flight; callback (if any) runs once the icons have arrived.
  void Move(std::function<void()> callback = nullptr);

  void Validate() const override;

  static void Bind(engine::Binder<ResourcesMover>& b);

 private:
  engine::Routine MoveResources(std::function<void()> callback);
};
