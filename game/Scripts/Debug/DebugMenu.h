#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RaidManager;

/// The developer's shortcuts. Only the level skip exists so far; the placeholder raid levels
/// offer it as their way out.
class DebugMenu : public engine::Component {
 public:
  /// In the lobby enters the next level the way the portal does; in a raid wins it with the
  /// raid's own tutorial and boss flags.
  void WinLevel();

  static void Bind(engine::Binder<DebugMenu>& b);

 protected:
  void Start() override;

 private:
  engine::Ref<RaidManager> _raidManager;
};
