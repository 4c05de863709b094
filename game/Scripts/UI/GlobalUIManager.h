#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/VirtualJoystick.h"

class ResourcesPanel;

/// The interface pieces every gameplay scene shares.
class GlobalUIManager : public engine::Component {
 public:
  engine::Ref<ResourcesPanel> resourcesPanel;
  /// The virtual joystick that steers the character.
  engine::Ref<engine::VirtualJoystick> virtualJoystick;

  void SetupRaidResources();
  void SetupLobbyResources();

  static void Bind(engine::Binder<GlobalUIManager>& b);
};
