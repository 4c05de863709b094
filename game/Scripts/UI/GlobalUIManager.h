#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/VirtualJoystick.h"

class ResourcesPanel;
namespace engine {
class Text;
}

/// The interface pieces every gameplay scene shares.
class GlobalUIManager : public engine::Component {
 public:
  engine::Ref<ResourcesPanel> resourcesPanel;
  /// The virtual joystick that steers the character.
  engine::Ref<engine::VirtualJoystick> virtualJoystick;

  void OnEnable() override;
  void OnDisable() override;

  /// Shows a line for the player at the top of the screen for a few seconds; "" hides it.
  void ShowNotice(const std::string& line);
  /// The notice's text object, made on the first notice (nullptr before).
  engine::Text* notice() const { return _notice; }

  void SetupRaidResources();
  void SetupLobbyResources();

  static void Bind(engine::Binder<GlobalUIManager>& b);

 private:
  engine::Text* _notice = nullptr;
};
