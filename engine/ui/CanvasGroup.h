#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

/// The groups on an object and above it, found once per hierarchy version, for a component
/// that asks every frame: AllowsInteraction then reads the groups' switches without walking
/// the hierarchy and casting every component on the way. Adding a component or reparenting
/// moves the version on; a group that goes away leaves a dead ref, which counts for nothing.
class CanvasGroupChain {
 public:
  /// Same answer as CanvasGroup::AllowsInteraction(go).
  bool AllowsInteraction(const GameObject& go);

 private:
  struct Link {
    Ref<CanvasGroup> group;
    uint32_t level = 0;  // 0: on the object itself, 1: its parent, ...
  };
  const std::vector<Link>& Groups(const GameObject& go);
  std::vector<Link> _groups;
  const GameObject* _object = nullptr;
  uint64_t _version = 0;
};

}  // namespace engine
