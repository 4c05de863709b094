#pragma once
#include "engine/core/Component.h"

/// The carried-resources panel with its lobby and raid looks.
class ResourcesPanel : public engine::Component {
 public:
  void SetActiveLobbyResources();
  void SetActiveRaidResources();
  /// True while the raid look is shown.
  bool raidLook() const { return _raid; }

  static void Bind(engine::Binder<ResourcesPanel>& b);

 private:
  bool _raid = false;
};
