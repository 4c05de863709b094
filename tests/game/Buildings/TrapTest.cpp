/*
 * Drives traps through purchase, use, refill and reset in a simulated battle. A test sets
 * trapConfig, calls BuildRaid, wires a trap into the pending scene with AddTrap and then calls
 * Begin; Bought does all of this and pays at the zone as well. Enemies placed on the trap, or
 * plain running time for the hammer, spend activations, and Pay buys more through the receiver.
 * The parts kept in p let the tests check view, bar, counter and zone along with the trap's own
 * count.
 */
#include "Scripts/Buildings/Hammer.h"
#include "Scripts/Buildings/Spikes.h"
#include "Scripts/Configs/TrapConfig.h"
#include "Scripts/UI/TextCounter.h"
#include "engine/animation/Animator.h"
#include "game/Buildings/BattleWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kTrapAt{0.0f, 0.0f, 0.0f};
const Vector3 kTrapZoneAt{-6.0f, 0.0f, 0.0f};
const Vector3 kTrapRefillAt{6.0f, 0.0f, 0.0f};
// Far from both the zone at x = -6 and the receiver at x = 6, so a payment ends when the carrier
// is sent here.
const Vector3 kTrapAway{0.0f, 0.0f, -200.0f};

class TrapTest : public BattleWorld {
 protected:
  struct TrapParts {
    GameObject* body = nullptr;
    GameObject* view = nullptr;
    PurchaseZone zone;
    HpBar* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* counter = nullptr;
    ResourcesReceiver* refill = nullptr;
    engine::ParticleSystem* destroyFx = nullptr;
  };

  void SetUp() override {
    BattleWorld::SetUp();
    // Defaults that tests change before building. One activation costs 4 / 4 = 1 resource here,
    // and numberInGameData = 2 selects entry 2 of battleBuildingsLevels.
    trapConfig = std::make_unique<TrapConfig>();
    trapConfig->cost = 4;
    trapConfig->activationsCount = 4;
    trapConfig->damage = 5;
    trapConfig->damageStepPerLevel = 2;
    trapConfig->numberInGameData = 2;
  }

  /// A trap of type T: the trap's own object holds its trigger volume and its view; zone and
  /// bar beside it, the refill receiver 6 units to the other side.
  template <class T>
  T& AddTrap() {
    // Objects go into the scene under construction, so this has to run between BuildRaid and
    // Begin.
    engine::Scene& s = *pending;
    GameObject& root = s.CreateObject("TrapBuilding");
    p.body = &s.CreateObject("TrapSpikes", &root.transform());
    auto& volume = p.body->AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize({2, 2, 2});
    p.view = &s.CreateObject("View", &p.body->transform());
    p.refill = &AddReceiver(p.body->transform(), kTrapRefillAt);
    p.destroyFx = &s.CreateObject("DestroyFx", &root.transform()).AddComponent<engine::ParticleSystem>();
    // Left silent at start, so a playing effect later can only have been started by the trap's
    // reset.
    p.destroyFx->playOnAwake = false;
    p.zone = AddPurchaseZone(root.transform(), kTrapZoneAt);
    GameObject& bar = s.CreateObject("Bar", &p.body->transform());
    p.fill = &s.CreateObject("Fill", &bar.transform()).AddComponent<engine::Image>();
    p.bar = &bar.AddComponent<HpBar>();
    p.bar->_fg.Reset(p.fill);
    p.counter = &s.CreateObject("Counter", &bar.transform()).AddComponent<engine::Text>();
    auto& counter = bar.AddComponent<TextCounter>();
    counter._text.Reset(p.counter);
    T& trap = p.body->AddComponent<T>();
    trap._counter.Reset(&counter);
    trap._config.Reset(trapConfig.get());
    trap._view.Reset(p.view);
    trap._destroyFx.Reset(p.destroyFx);
    trap._unlockingZone.Reset(p.zone.zone);
    trap._hpBar.Reset(p.bar);
    trap._resourcesReceiver.Reset(p.refill);
    // The listeners run long after this function has returned, so they copy these Refs instead of
    // capturing the locals by reference.
    engine::Ref<Trap> t(&trap);
    engine::Ref<GameObject> shown(p.body);
    // The body is switched on first, so Activate runs on an active object.
    p.zone.zone->unlockEvent.AddListener([t, shown] {
      shown->SetActive(true);
      t->Activate();
    });
    // A throw works in two stages: the count changes on onThrowEvent, and the view catches up on
    // afterThrowEvent.
    p.refill->onThrowEvent.AddListener([t] { t->UpdateActivationsCount(); });
    p.refill->afterThrowEvent.AddListener([t] { t->UpdateActivationsView(); });
    return trap;
  }

  // Set the config before calling this, because the purchase pays trapConfig->cost. Tests that
  // look at the unsold trap, or add parts before Begin, go through the steps themselves.
  template <class T>
  T& Bought(TrapType type) {
    trapConfig->trapType = type;
    BuildRaid();
    T& t = AddTrap<T>();
    Begin();
    Buy(p.zone, kTrapZoneAt, trapConfig->cost);
    return t;
  }

  // Stays at the receiver for 0.1 s per resource plus a 0.05 s margin, so Pay(3) waits 0.35 s.
  void Pay(int amount) {
    Carry(ResourceType::Wood, amount);
    WalkTo(kTrapRefillAt);
    engine.RunFor(0.1 * amount + 0.05);
    WalkTo(kTrapAway);
  }

  TrapParts p;
  std::unique_ptr<TrapConfig> trapConfig;
};

TEST_F(TrapTest, ForSaleUntilBoughtThenTheBarCountsActivations) {
  trapConfig->trapType = TrapType::Damage;
  BuildRaid();
  Spikes& t = AddTrap<Spikes>();
  Begin();
  // AddTrap leaves the body active, so it is start-up that hides it.
  EXPECT_FALSE(p.body->activeSelf());
  EXPECT_TRUE(p.zone.zone->gameObject().activeSelf());
  EXPECT_EQ(p.zone.zone->resourcesToUnlock, trapConfig->cost);
  EXPECT_FLOAT_EQ(p.bar->startHp, 4.0f);
  Buy(p.zone, kTrapZoneAt, trapConfig->cost);
  EXPECT_TRUE(p.body->activeSelf());
  EXPECT_TRUE(p.view->activeSelf());
  EXPECT_EQ(t.activationsCount(), 4);
  EXPECT_EQ(p.counter->text, "4") << "the counter beside the bar";
  // Changed after the purchase, which shows that the level is looked up later than activation: the
  // hit takes 5 + 2 * (3 - 1) = 9.
  SaveLoadManager::Record().battleBuildingsLevels[2] = 3;
  Enemy& e = AddEnemy(kTrapAt, 100);
  engine.RunFor(0.2);
  EXPECT_EQ(e.hp(), 100 - (5 + 2 * 2)) << "damage at the trap's level";
  EXPECT_EQ(t.activationsCount(), 3);
  EXPECT_EQ(p.counter->text, "3");
  // The text is right at once, but the fill gets another 0.2 s to reach 3 / 4.
  engine.RunFor(0.2);
  EXPECT_FLOAT_EQ(p.fill->fillAmount, 0.75f);
}

TEST_F(TrapTest, ResourcesBuyActivationsAtCostOverActivationsCountInWholeNumbers) {
  struct Case {
    int cost, activations, paid, added;
  } cases[] = {
      {3, 5, 3, 3},   // the price of one is 0: every resource adds one
      {10, 4, 1, 0},  // the price of one is 2
      {10, 4, 2, 1}, {10, 4, 5, 2}, {10, 4, 6, 3},
  };
  // Each pass builds a new raid and AddTrap overwrites p, so t and p belong to the current case
  // only.
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cost << "/" << c.activations << " paid " << c.paid);
    trapConfig->cost = c.cost;
    trapConfig->activationsCount = c.activations;
    Spikes& t = Bought<Spikes>(TrapType::Damage);
    Pay(c.paid);
    EXPECT_EQ(t.activationsCount(), c.activations + c.added);
    EXPECT_EQ(p.counter->text, std::to_string(c.activations + c.added));
    // Integer division: 10 / 4 gives 2, so paying 5 adds two activations and keeps 1. For 3 / 5
    // the price is 0, the remainder would divide by zero, and the whole payment is expected to
    // stay counted.
    const int price = c.cost / c.activations;
    EXPECT_EQ(t.receivedResources(), price == 0 ? c.paid : c.paid % price) << "kept towards the next one";
    EXPECT_EQ(Carried(ResourceType::Wood), 0) << "a trap never stops its receiver";
  }
}

TEST_F(TrapTest, EveryResourceLengthensTheBarOneStep) {
  trapConfig->cost = 10;
  trapConfig->activationsCount = 4;
  Spikes& t = Bought<Spikes>(TrapType::Damage);
  // The first enemy survives inside the volume, so the second one makes a separate entry, and two
  // of the four activations are spent.
  AddEnemy(kTrapAt, 1000);
  engine.RunFor(0.2);
  AddEnemy(kTrapAt, 1000);
  engine.RunFor(0.2);
  ASSERT_EQ(t.activationsCount(), 2);
  ASSERT_NEAR(p.fill->fillAmount, 0.5f, 1e-4f);
  // At a price of 2 a single resource leaves the count at 2, yet the fill moves from 2 / 4 to 3 /
  // 4.
  Pay(1);  // buys nothing yet, but the bar grows
  engine.RunFor(0.2);
  EXPECT_EQ(t.activationsCount(), 2);
  EXPECT_NEAR(p.fill->fillAmount, 0.75f, 1e-4f);
}

TEST_F(TrapTest, SeveralEntriesInOneFrameEachHurtAndSpendBelowZeroBeforeTheReset) {
  trapConfig->activationsCount = 2;
  trapConfig->cost = 2;
  Spikes& t = Bought<Spikes>(TrapType::Damage);
  std::vector<Enemy*> e;
  // Offsets of 0, 0.2 and 0.4 keep all three inside the 2-unit volume, so they enter in the same
  // frame and the count goes from 2 to -1.
  for (int i = 0; i < 3; ++i)
    e.push_back(&AddEnemy(kTrapAt + Vector3{0.2f * static_cast<float>(i), 0, 0}, 100));
  engine.Frame();
  for (auto* enemy : e) EXPECT_EQ(enemy->hp(), 95);
  EXPECT_EQ(t.activationsCount(), -1);
  engine.Frame();
  engine.Frame();
  EXPECT_FALSE(p.view->activeSelf()) << "reset by the routine";
  EXPECT_TRUE(p.body->activeSelf()) << "the trap's own object stays active";
  EXPECT_TRUE(p.destroyFx->isPlaying());
  EXPECT_TRUE(p.zone.zone->gameObject().activeSelf());
  EXPECT_EQ(p.zone.zone->resourcesToUnlock, trapConfig->cost);
}

TEST_F(TrapTest, AnActivationsTrapSpendsOnScheduleWithNoEnemyNear) {
  trapConfig->activationsCount = 3;
  Hammer& h = Bought<Hammer>(TrapType::Activations);
  EXPECT_EQ(h.activationsCount(), 3);
  // One activation goes per second; the extra 0.05 s keeps the check off the exact tick.
  engine.RunFor(1.05);
  EXPECT_EQ(h.activationsCount(), 2);
  engine.RunFor(2.05);
  EXPECT_FALSE(p.view->activeSelf()) << "all three spent with nobody near";
  EXPECT_TRUE(p.zone.zone->gameObject().activeSelf());
}

TEST_F(TrapTest, TheHammerSwingsOncePerActivationAtItsOwnSpeed) {
  trapConfig->activationsCount = 2;
  trapConfig->trapType = TrapType::Activations;
  BuildRaid();
  Hammer& h = AddTrap<Hammer>();
  // The animator has to be in place before Begin, which is why this test does not use Bought.
  auto& animator = p.view->AddComponent<engine::Animator>();
  h._animator.Reset(&animator);
  h._attackDuration = 0.5f;
  Begin();
  Buy(p.zone, kTrapZoneAt, trapConfig->cost);
  EXPECT_FLOAT_EQ(animator.GetFloat("attackSpeed"), 8.0f);
  engine.RunFor(1.2);
  EXPECT_EQ(std::count(animator.firedTriggers().begin(), animator.firedTriggers().end(), "attack"), 2);
}

TEST_F(TrapTest, ASecondPurchaseStartsAfreshAndASpentTrapHurtsNobody) {
  trapConfig->activationsCount = 1;
  trapConfig->cost = 1;
  Spikes& t = Bought<Spikes>(TrapType::Damage);
  Pay(3);  // three more activations: four in all
  ASSERT_EQ(t.activationsCount(), 4);
  Enemy& e = AddEnemy(kTrapAt + Vector3{0, 0, 30}, 1000);
  // Only an entry hurts, so the enemy is moved 30 units out and back for each of the four hits.
  for (int i = 0; i < 4; ++i) {
    e.transform().SetPosition(kTrapAt);
    engine.RunFor(0.1);
    e.transform().SetPosition(kTrapAt + Vector3{0, 0, 30});
    engine.RunFor(0.1);
  }
  EXPECT_EQ(e.hp(), 1000 - 4 * 5);
  ASSERT_TRUE(p.zone.zone->gameObject().activeSelf()) << "spent";
  // On sale again the trap is out of sight and no longer hurts.
  e.transform().SetPosition(kTrapAt);
  engine.RunFor(0.1);
  EXPECT_EQ(e.hp(), 1000 - 4 * 5);
  // Out of the volume before the purchase, so no entry can disturb the fresh count of 1.
  e.transform().SetPosition(kTrapAt + Vector3{0, 0, 30});
  engine.RunFor(0.1);
  Buy(p.zone, kTrapZoneAt, trapConfig->cost);
  EXPECT_EQ(t.activationsCount(), 1) << "whatever was bought or spent before";
  EXPECT_TRUE(p.view->activeSelf());
}

}  // namespace
