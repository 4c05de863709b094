#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CastleConfig;

/// The castle's numbers for the current level, read afresh from the save record and the
/// castle configuration, and the castle model for that level. Lives in the lobby and in raids.
class Castle : public engine::Component {
 public:
  engine::Ref<CastleConfig> _config;
  /// One castle model per castle level, in level order.
  std::vector<engine::Ref<engine::GameObject>> _parts;

  /// Hit points of the level the castle had at its last SetLevel.
  int hp() const { return _hp; }
  /// The record's castleLevel.
  int level() const;
  /// The record's castleUpgradesCount.
  int upgradesCount() const;
  /// Paid upgrades that complete the current level.
  int upgradesToLevelUp() const;
  /// Price of one upgrade within the current level.
  int upgradeCost() const;
  int maxLevel() const;
  /// Hit points of the current level.
  int maxHp() const;

  /// Takes the current level's hit points and shows that level's model (the last model once
  /// the level runs past the models authored).
  void SetLevel();

  void Validate() const override;

  static void Bind(engine::Binder<Castle>& b);

 protected:
  void Awake() override;

 private:
  int _hp = 0;
};
