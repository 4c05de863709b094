#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Fades and locks a whole UI subtree. Groups nest: alphas multiply and the switches combine
/// with AND down the hierarchy, up to a group that ignores its parents. Disabled groups count
/// for nothing.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  /// False makes every Button below non-interactable.
  bool interactable = true;
  /// False lets presses pass through everything below to what lies underneath.
  bool blocksRaycasts = true;
  /// Starts the combination afresh at this group.
  bool ignoreParentGroups = false;

  /// False when a group on the object or above it is not interactable.
  static bool AllowsInteraction(const GameObject& go);

  static void Bind(Binder<CanvasGroup>& b);
};

}  // namespace engine
