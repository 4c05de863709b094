/*
 * Follows the lobby's changer from being hidden behind its zone to a finished exchange of two
 * crystals for one diamond. BuildLobby places both in a pending scene and starts it; the tests
 * walk the character into the zone to open it, hand over crystals and walk on to the changer. The
 * payment is taken on entry, but the diamond travels as a pickup, so the shown count is complete
 * after some time has run. The save record, when mirrored, holds the diamond from the payment on.
 */
#include "Scripts/Gameplay/Resources/ResourceItem.h"
#include "engine/physics/Rigidbody.h"
#include "game/Lobby/LobbyWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kChangerZoneAt{10.0f, 0.0f, 0.0f};
// The changer's volume is 4 wide, so it spans x from 18 to 22 and the character standing in the
// zone at x = 10 pays nothing yet.
const Vector3 kChangerAt{20.0f, 0.0f, 0.0f};

/// The changer behind its Level zone, the zone's unlockEvent showing it as content would.
class CrystalsToDiamondsChangerTest : public LobbyWorld {
 protected:
  void SetUp() override {
    LobbyWorld::SetUp();
    diamondTemplate = std::make_unique<engine::Template>();
    GameObject& d = diamondTemplate->holder().CreateObject("Diamond");
    auto& item = d.AddComponent<ResourceItem>();
    item._resourceType = ResourceType::Diamond;
    item._rigidbody.Reset(&d.AddComponent<engine::Rigidbody>());
    diamondTemplate->SetRoot(d);
  }
  /// `saved`: crystals and diamonds are mirrored in the save record, as the shipped lobby's are.
  void BuildLobby(bool saved = false) {
    Build();
    // Set before Begin, so that the counters start with the right choice; the test that reads the
    // record needs it on.
    for (ResourceType type : {ResourceType::Crystal, ResourceType::Diamond}) carried[type]->_saveData = saved;
    zone = AddZone(UnlockType::Level, kChangerZoneAt);
    GameObject& go = pending->CreateObject("Changer");
    go.transform().SetPosition(kChangerAt);
    auto& volume = go.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(Vector3{4.0f});
    receiver = &go.AddComponent<ResourcesReceiver>();
    changer = &go.AddComponent<CrystalsToDiamondsChanger>();
    changer->_globalProgressionConfig.Reset(progression.get());
    changer->_resourcesReceiver.Reset(receiver);
    changer->_config.Reset(changerConfig.get());
    changer->_diamondPrefab.Reset(diamondTemplate.get());
    GameObject& spawn = pending->CreateObject("DiamondSpawn", &go.transform());
    spawn.transform().SetLocalPosition({0.0f, 1.0f, 2.0f});
    changer->_diamondSpawnPos.Reset(&spawn.transform());
    GameObject& label = pending->CreateObject("CrystalsCount", &go.transform());
    changer->_crystalsCount.Reset(&label.AddComponent<engine::Text>());
    changer->_unlockingZone.Reset(zone.zone);
    // Holds a reference to the object itself, which belongs to the scene, so the listener stays
    // usable after this function returns.
    zone.zone->unlockEvent.AddListener([&go] { go.SetActive(true); });
    Begin();
  }

  std::unique_ptr<engine::Template> diamondTemplate;
  Zone zone;
  ResourcesReceiver* receiver = nullptr;
  CrystalsToDiamondsChanger* changer = nullptr;
};

TEST_F(CrystalsToDiamondsChangerTest, HiddenBehindItsLevelZoneUntilItOpens) {
  // Must be set before BuildLobby, because the zone's unlock level is taken from it while the
  // lobby starts.
  progression->castleLevelToOpenCrystalsChanger = 2;
  BuildLobby();
  EXPECT_FALSE(changer->gameObject().activeSelf());
  EXPECT_EQ(zone.zone->unlockLevel, 2);
  EXPECT_EQ(zone.zone->resourcesToUnlock, 999);
  // Brings the castle from level 1 to 2, the level the zone asks for; walking in then opens it.
  gm->CastleLevelUp();
  WalkTo(kChangerZoneAt);
  engine.Frame();
  EXPECT_TRUE(changer->gameObject().activeSelf());
  // The changer became active in the frame before; its label and receiver are checked after one
  // more.
  engine.Frame();
  EXPECT_EQ(changer->_crystalsCount->text, "2");
  EXPECT_EQ(receiver->resourceType(), ResourceType::Crystal);
  EXPECT_EQ(receiver->resourcesToReceive(), 2);

  // Next visit: the zone opens silently and the changer is back at once.
  BuildLobby();
  // The save record outlives the first lobby, so the rebuilt zone knows it was opened and neither
  // a walk nor an unlock effect is needed.
  engine.Frame();
  EXPECT_TRUE(changer->gameObject().activeSelf());
  EXPECT_EQ(Count("UnlockFx"), 0);
}

TEST_F(CrystalsToDiamondsChangerTest, FiveCrystalsYieldTwoDiamondsAndLeaveOne) {
  BuildLobby();
  WalkTo(kChangerZoneAt);
  engine.RunFor(0.1);
  ASSERT_TRUE(changer->gameObject().activeSelf());
  Carry(ResourceType::Crystal, 5);
  WalkTo(kChangerAt);
  EXPECT_EQ(Carried(ResourceType::Crystal), 3) << "the first portion is paid at entry";
  // Time for the second portion and both flights: 3 - 2 leaves 1 crystal, which is less than a
  // portion, so the exchange stops at two diamonds.
  engine.RunFor(3.0);
  EXPECT_EQ(Carried(ResourceType::Crystal), 1);
  EXPECT_EQ(Carried(ResourceType::Diamond), 2);
  EXPECT_EQ(Count("Diamond"), 0) << "both pickups have reached the character";
  EXPECT_EQ(carried[ResourceType::Diamond]->shownCount(), 2);
}

// A game closed while the diamond is still in the air must not lose the crystals it was paid
// with: the record holds the exchange whole from the frame the portion is paid.
TEST_F(CrystalsToDiamondsChangerTest, ThePaidDiamondIsInTheRecordBeforeItsPickupFlies) {
  BuildLobby(true);
  WalkTo(kChangerZoneAt);
  engine.RunFor(0.1);
  Carry(ResourceType::Crystal, 2);
  WalkTo(kChangerAt);
  auto stored = [](ResourceType type) {
    // The counts are indexed by the numeric value of the resource type; at() throws if the record
    // has no such entry.
    return SaveLoadManager::Record().resourcesCount.at(static_cast<size_t>(type));
  };
  EXPECT_EQ(stored(ResourceType::Crystal), 0);
  EXPECT_EQ(stored(ResourceType::Diamond), 1) << "counted with the payment";
  EXPECT_EQ(carried[ResourceType::Diamond]->shownCount(), 0) << "the counter waits for the pickup";
  engine.RunFor(3.0);
  EXPECT_EQ(Count("Diamond"), 0) << "the pickup has reached the character";
  EXPECT_EQ(stored(ResourceType::Diamond), 1) << "and added nothing more";
  EXPECT_EQ(carried[ResourceType::Diamond]->shownCount(), 1);
}

TEST_F(CrystalsToDiamondsChangerTest, DiamondsAreClonedAtTheSpawnPoint) {
  BuildLobby();
  WalkTo(kChangerZoneAt);
  engine.RunFor(0.1);
  // Called directly, without crystals or a payment, to look at the place of the clone alone.
  changer->ThrowDiamondToPlayer();
  GameObject* d = scene->Find("Diamond");
  ASSERT_NE(d, nullptr);
  // No frame has run since the throw, so the diamond still stands where it was made: (20, 0, 0) +
  // (0, 1, 2) = (20, 1, 2).
  EXPECT_EQ(d->transform().position(), kChangerAt + Vector3(0.0f, 1.0f, 2.0f));
}

}  // namespace
