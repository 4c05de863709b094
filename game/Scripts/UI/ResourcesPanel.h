#pragma once
#include <vector>

#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class ResourceUIView;

/// The carried-resources panel: one counter per resource, with a lobby look and a raid look
/// that differ in background and in which counters show. On a screen narrower than the shown
/// look (the raid's four counters on a phone 360 CSS pixels wide) the panel shrinks to fit,
/// with a margin at each side; where it fits it keeps its authored size.
class ResourcesPanel : public engine::Component {
 public:
  std::vector<engine::Ref<ResourceUIView>> resourceUIViews;
  engine::Ref<engine::GameObject> _bgRaid;
  engine::Ref<engine::GameObject> _bgLobby;

  /// The first counter of that type, or nullptr.
  ResourceUIView* GetResourceUIView(ResourceType resourceType) const;
  void SetActiveLobbyResources();
  void SetActiveRaidResources();
  /// True while the raid look is shown.
  bool raidLook() const { return _raid; }

  /// Whether a counter of that type shows in the lobby look (or the raid look).
  static bool ShownInLook(ResourceType resourceType, bool raid);

  void Validate() const override;

  static void Bind(engine::Binder<ResourcesPanel>& b);

  /// Canvas units kept free at each side of the screen when the panel has to shrink.
  static constexpr float kSideMargin = 16.0f;

 protected:
  void LateUpdate() override;

 private:
  void SetLook(bool raid);

  bool _raid = false;
};
