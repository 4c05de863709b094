#pragma once
#include "engine/core/Component.h"
#include "Scripts/Configs/ResourceType.h"

class ResourceUIView;  // TEMPORARY stand-in

/// The carried-resources panel with its lobby and raid looks.
class ResourcesPanel : public engine::Component {
 public:
  void SetActiveLobbyResources();
  void SetActiveRaidResources();
  /// True while the raid look is shown.
  bool raidLook() const { return _raid; }
  ResourceUIView* GetResourceUIView(ResourceType) { return nullptr; }  // TEMPORARY stand-in

  static void Bind(engine::Binder<ResourcesPanel>& b);

 private:
  bool _raid = false;
};
