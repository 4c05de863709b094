#pragma once
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Text;
}
class CrystalsToDiamondsChangerConfig;
class GlobalProgressionConfig;
class ResourcesReceiver;
class UnlockingZone;

/// A lobby station behind a Level zone: the character pays crystals through its receiver,
/// `crystalsForDiamond` a portion, and gets one diamond pickup thrown to it per portion. The
/// diamond is counted the moment its crystals are paid (the pickup only shows it arriving), so
/// the record never holds the crystals gone without the diamond. The changer hides itself at
/// creation; the zone's authored `unlockEvent` shows it again.
class CrystalsToDiamondsChanger : public engine::Component {
 public:
  engine::Ref<GlobalProgressionConfig> _globalProgressionConfig;
  engine::Ref<ResourcesReceiver> _resourcesReceiver;
  engine::Ref<CrystalsToDiamondsChangerConfig> _config;
  /// A diamond pickup: it pops up and flies to the character on its own.
  engine::Ref<engine::Template> _diamondPrefab;
  engine::Ref<engine::Transform> _diamondSpawnPos;
  /// Shows the crystals one diamond costs.
  engine::Ref<engine::Text> _crystalsCount;
  engine::Ref<UnlockingZone> _unlockingZone;

  /// The Level zone's price: never paid, only there to keep it closed until entered.
  static constexpr int kZonePrice = 999;

  /// Clones one diamond pickup at the spawn point; one counted ahead, if any, is what it shows.
  void ThrowDiamondToPlayer();

  static void Bind(engine::Binder<CrystalsToDiamondsChanger>& b);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// A portion paid: its diamond goes into the carried amount and the record at once.
  void CountDiamond();

  engine::Event::Token _throwToken = 0;
  engine::Event::Token _afterThrowToken = 0;
  /// Diamonds counted ahead whose pickup has not been thrown yet.
  int _diamondsOwed = 0;
};
