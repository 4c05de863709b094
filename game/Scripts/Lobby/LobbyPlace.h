#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GameFlow;
class GlobalProgressionConfig;
class UnlockingZone;

/// A lobby building that opens a screen (the tools place, the battle academy). It waits,
/// hidden, behind a zone that opens at a castle level (the zone's unlock event shows it again);
/// the character walking in is put on its spot and the building's screen opens.
class LobbyPlace : public engine::Component {
 public:
  engine::Ref<GlobalProgressionConfig> _globalProgressionConfig;
  /// Must not sit inside this object, which is hidden until the zone opens.
  engine::Ref<UnlockingZone> _unlockingZone;
  /// Where the character stands while the screen is open (its own height is kept).
  engine::Ref<engine::Transform> _posForPlayer;

  void OnTriggerEnter(engine::Collider& other) override;
  void Validate() const override;

  static void Bind(engine::Binder<LobbyPlace>& b);

 protected:
  void Awake() override;
  /// The castle level from which the building can be opened.
  virtual int LevelToOpen(const GlobalProgressionConfig& config) const = 0;
  /// Opens the building's screen.
  virtual void OpenScreen(GameFlow& gameManager) = 0;
};
