/*
 * Turns paid portions of crystals into diamonds in two steps driven by the receiver's events. The
 * throw event credits the diamond and notes it as owed; the after-throw event spawns a pickup and
 * settles one owed diamond against it. The owed count is what links the two, so a diamond is
 * credited either ahead or by its pickup.
 */
#include "Scripts/Gameplay/Resources/CrystalsToDiamondsChanger.h"

#include <string>

#include "Scripts/Configs/CrystalsToDiamondsChangerConfig.h"
#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/ResourceItem.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void CrystalsToDiamondsChanger::Awake() {
  _unlockingZone->Init(_globalProgressionConfig->castleLevelToOpenCrystalsChanger, kZonePrice);
  gameObject().SetActive(false);
}

void CrystalsToDiamondsChanger::Start() {
  // Wired at the first activation rather than at creation: until its zone has opened the
  // changer takes nothing.
  _throwToken = _resourcesReceiver->onThrowEvent.AddListener([this] { CountDiamond(); });
  _afterThrowToken = _resourcesReceiver->afterThrowEvent.AddListener([this] { ThrowDiamondToPlayer(); });
  // One value feeds both the receiver and the label, so the price shown is the price charged.
  const int portion = _config->crystalsForDiamond;
  _resourcesReceiver->SetResource(ResourceType::Crystal, portion);
  _crystalsCount->SetText(std::to_string(portion));
}

void CrystalsToDiamondsChanger::OnDestroy() {
  if (!_resourcesReceiver) return;
  _resourcesReceiver->onThrowEvent.RemoveListener(_throwToken);
  _resourcesReceiver->afterThrowEvent.RemoveListener(_afterThrowToken);
}

void CrystalsToDiamondsChanger::CountDiamond() {
  auto* gm = GameFlow::Instance();
  auto* resources = gm ? gm->GetReference<CharacterResourcesManager>() : nullptr;
  // Nothing is credited here, so nothing may be owed either: the pickup thrown later then stays
  // unmarked and adds its own diamond.
  if (!resources) return;
  resources->AddResourceAhead(ResourceType::Diamond, 1);
  ++_diamondsOwed;
}

void CrystalsToDiamondsChanger::ThrowDiamondToPlayer() {
  engine::GameObject& diamond = engine::Instantiate(*_diamondPrefab, _diamondSpawnPos->position(),
                                                    _diamondPrefab->root().transform().rotation());
  // With none owed, the pickup adds its diamond itself on arrival.
  if (_diamondsOwed == 0) return;
  if (auto* item = diamond.GetComponent<ResourceItem>()) {
    // The mark is in place before the pickup can arrive, as its flight starts only after the
    // pop-up wait. Two portions credited before a throw leave 2 owed, and the next two pickups
    // take that to 1 and then 0.
    item->CountedAhead();
    --_diamondsOwed;
  }
}

void CrystalsToDiamondsChanger::Bind(engine::Binder<CrystalsToDiamondsChanger>& b) {
  b.Field("_globalProgressionConfig", &CrystalsToDiamondsChanger::_globalProgressionConfig);
  b.Field("_resourcesReceiver", &CrystalsToDiamondsChanger::_resourcesReceiver);
  b.Field("_config", &CrystalsToDiamondsChanger::_config);
  b.Field("_diamondPrefab", &CrystalsToDiamondsChanger::_diamondPrefab);
  b.Field("_diamondSpawnPos", &CrystalsToDiamondsChanger::_diamondSpawnPos);
  b.Field("_crystalsCount", &CrystalsToDiamondsChanger::_crystalsCount);
  b.Field("_unlockingZone", &CrystalsToDiamondsChanger::_unlockingZone);
  b.Method("ThrowDiamondToPlayer", &CrystalsToDiamondsChanger::ThrowDiamondToPlayer);
}
