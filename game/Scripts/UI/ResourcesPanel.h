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
/// that differ in background and in which counters show.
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

 private:
  void SetLook(bool raid);

  bool _raid = false;
};
