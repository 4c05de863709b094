/*
 * Checks how a receiver takes resources from a character in portions while the character stands in
 * its trigger. The fixture wires a game manager, a character and one receiver, then moves the
 * character by setting its position and running a frame, so that entry and exit come from the
 * physics step. Two listeners log the engine time when a portion is thrown and when its interval
 * ends, and the tests compare those logs with what the character still carries. A probe on the
 * thrown item records where it ended its flight.
 */
#include <vector>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "engine/content/Codec.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

// The receiver's box has a side of 4 around x = 10, so its near face is at x = 8 and the origin
// lies well clear of it.
const Vector3 kOutside{0.0f, 0.0f, 0.0f};
const Vector3 kReceiverAt{10.0f, 0.0f, 0.0f};

/// Sits on every thrown item and notes where the item was when it was removed on arrival.
class ArrivalProbe : public engine::Component {
 public:
  // Static, because the thrown copies are made and removed by the game code and the test holds no
  // pointer to them. It outlives a single test, so SetUp has to clear it.
  static inline std::vector<Vector3> arrivals;
  void OnDestroy() override { arrivals.push_back(transform().position()); }
  static void Bind(engine::Binder<ArrivalProbe>&) {}
};

/// A character carrying wood, stone and crystals, walked in and out of one receiver's
/// trigger volume by real trigger contacts; the receiver's events are logged with the time
/// they came.
class ResourcesReceiverTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Registry::Get().Register<ArrivalProbe>();
    ArrivalProbe::arrivals.clear();
    thrownItem.SetRoot(thrownItem.holder().CreateObject("Thrown"));
    thrownItem.root().AddComponent<ArrivalProbe>();

    auto& scene = engine.activeScene();
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    auto& body = scene.CreateObject("Character");
    body.SetActive(false);  // fields first, then creation
    body.SetTag("Player");
    body.AddComponent<engine::SphereCollider>();
    resources = &body.AddComponent<CharacterResourcesManager>();
    resources->_parabolicResourcePoint.Reset(&scene.CreateObject("Middle", &body.transform()).transform());
    for (ResourceType t : {ResourceType::Wood, ResourceType::Stone, ResourceType::Crystal}) {
      auto& carried = body.AddComponent<CharacterResource>();
      carried._resourceType = t;
      // All three resources throw the same template, so the arrivals list tells where items landed
      // but not which resource they were.
      carried.resourcePrefab.Reset(&thrownItem);
      resources->_characterResources.emplace_back(&carried);
    }
    character = &body;
    auto& registrator = scene.CreateObject("Refs");
    registrator.SetActive(false);
    registrator.AddComponent<ReferencesRegistrator>()._links = {resources};
    // The links are filled in while this object is off, and it is switched on before the
    // character, so the manager is registered by the time the character's own components come to
    // life.
    registrator.SetActive(true);
    body.SetActive(true);

    auto& zone = scene.CreateObject("Receiver");
    zone.transform().SetPosition(kReceiverAt);
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(Vector3{4.0f});
    receiver = &zone.AddComponent<ResourcesReceiver>();
    // This listener is added first, and a test that adds its own throw listener relies on the log
    // already holding the current portion.
    receiver->onThrowEvent.AddListener([this] { thrown.push_back(engine::Time::time()); });
    receiver->afterThrowEvent.AddListener([this] { after.push_back(engine::Time::time()); });
    // One frame with the character still outside, so that the first WalkIn is a real entry.
    engine.Frame();
  }

  void Carry(ResourceType type, int count) { resources->AddResource(type, count); }
  // Counts by asking for one more until the manager refuses: with 2 carried, the questions for 1
  // and 2 succeed, 3 fails and the result is 2.
  int Carried(ResourceType type) const {
    int n = 0;
    while (resources->IsEnoughResource(type, n + 1)) ++n;
    return n;
  }
  // The position is set directly, and the frame that follows lets physics notice the new overlap.
  // Without it no entry would be reported before the caller's checks.
  void WalkIn() {
    character->transform().SetPosition(kReceiverAt);
    engine.Frame();
  }
  void WalkOut() {
    character->transform().SetPosition(kOutside);
    engine.Frame();
  }

  engine::Template thrownItem;
  CharacterResourcesManager* resources = nullptr;
  engine::GameObject* character = nullptr;
  ResourcesReceiver* receiver = nullptr;
  // Entry i of both lists belongs to the same portion as long as a single run is active, which
  // lets a test subtract them pairwise.
  std::vector<double> thrown, after;
};

TEST_F(ResourcesReceiverTest, PaysOnePortionAtEntryThenOneEveryIntervalUntilEmpty) {
  // No SetResource call here: the receiver's defaults already ask for wood, one unit per portion.
  Carry(ResourceType::Wood, 3);
  WalkIn();
  EXPECT_EQ(thrown.size(), 1u) << "the first portion is paid in the frame of entry";
  EXPECT_TRUE(after.empty());
  EXPECT_EQ(Carried(ResourceType::Wood), 2);

  // The portions fall at about 0, 0.1 and 0.2 s and the last interval ends at 0.3 s, so one second
  // covers the whole run.
  engine.RunFor(1.0f);
  ASSERT_EQ(thrown.size(), 3u);
  ASSERT_EQ(after.size(), 3u) << "the last portion's interval still passes";
  EXPECT_EQ(Carried(ResourceType::Wood), 0);
  // An interval can end only on a frame, so a gap may miss 0.1 s by up to one frame of 1/60 s.
  for (size_t i = 1; i < thrown.size(); ++i) EXPECT_NEAR(thrown[i] - thrown[i - 1], 0.1, 1.0 / 60 + 1e-6);
  for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i] - thrown[i], 0.1, 1.0 / 60 + 1e-6);

  // Ran out while inside: fresh amounts do nothing until the character walks out and in.
  Carry(ResourceType::Wood, 2);
  engine.RunFor(0.5f);
  EXPECT_EQ(thrown.size(), 3u);
  WalkOut();
  WalkIn();
  engine.RunFor(0.5f);
  EXPECT_EQ(thrown.size(), 5u);
  EXPECT_EQ(Carried(ResourceType::Wood), 0);
}

TEST_F(ResourcesReceiverTest, LeavingDuringTheIntervalEndsTheRunBeforeItsAfterEvent) {
  Carry(ResourceType::Wood, 5);
  WalkIn();
  // Half of the 0.1 s interval, so the character leaves after the first payment and before its
  // after event.
  engine.RunFor(0.05f);
  WalkOut();
  engine.RunFor(1.0f);
  EXPECT_EQ(thrown.size(), 1u);
  EXPECT_TRUE(after.empty()) << "the paid portion's interval never ends for its listeners";
  EXPECT_EQ(Carried(ResourceType::Wood), 4);
}

TEST_F(ResourcesReceiverTest, IgnoresOtherTagsAndEmptyHandedEntries) {
  Carry(ResourceType::Wood, 5);
  character->SetTag("Untagged");
  WalkIn();
  engine.RunFor(0.3f);
  EXPECT_TRUE(thrown.empty());
  WalkOut();

  character->SetTag("Player");
  // The character still holds 5 wood but no stone, so the entry test has to look at the receiver's
  // own resource and not at whatever is carried.
  receiver->SetResource(ResourceType::Stone, 1);
  WalkIn();
  Carry(ResourceType::Stone, 5);
  engine.RunFor(0.3f);
  EXPECT_TRUE(thrown.empty()) << "the test is made on entry only";
}

TEST_F(ResourcesReceiverTest, TakesAPortionWholeOrNotAtAll) {
  struct Case {
    int carried, portion, portions, left;
  } cases[] = {
      {1, 2, 0, 1},  // enough to start a run, too little for a portion
      {5, 2, 2, 1},  // the remainder below one portion stays with the character
      {6, 3, 2, 0},
  };
  // In the second case 5 crystals pay 2 and 2, and the 1 left is less than a portion, so the run
  // ends with two throws and one crystal kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.carried << " carried, portions of " << c.portion);
    thrown.clear();
    after.clear();
    receiver->SetResource(ResourceType::Crystal, c.portion);
    Carry(ResourceType::Crystal, c.carried);
    WalkIn();
    engine.RunFor(1.0f);
    EXPECT_EQ(static_cast<int>(thrown.size()), c.portions);
    EXPECT_EQ(static_cast<int>(after.size()), c.portions);
    EXPECT_EQ(Carried(ResourceType::Crystal), c.left);
    WalkOut();
    // Empties the character for the next case. The crystal left by the first case would otherwise
    // turn the 5 of the second into 6.
    resources->PayResource(ResourceType::Crystal, Carried(ResourceType::Crystal));
  }
}

TEST_F(ResourcesReceiverTest, ReceiveAndStopFromTheThrowListenerStillDeliversTheAfterEvent) {
  Carry(ResourceType::Wood, 10);
  receiver->onThrowEvent.AddListener([this] {
    // Equality matters: the count goes on to 3 and 4 in the second run below, and that run must
    // not be stopped by this listener.
    if (thrown.size() == 2) receiver->ReceiveAndStop();
  });
  WalkIn();
  engine.RunFor(1.0f);
  EXPECT_EQ(thrown.size(), 2u);
  EXPECT_EQ(after.size(), 2u);
  EXPECT_EQ(Carried(ResourceType::Wood), 8);

  // The stop request does not outlive the run: the next entry runs afresh.
  WalkOut();
  WalkIn();
  // Long enough for portions at 0 and 0.1 s and short of the one at 0.2 s, so the total rises from
  // 2 to 4.
  engine.RunFor(0.15f);
  EXPECT_EQ(thrown.size(), 4u);
  EXPECT_FALSE(receiver->stopRequested());
}

TEST_F(ResourcesReceiverTest, StopEndsEveryRunAtOnce) {
  Carry(ResourceType::Wood, 10);
  WalkIn();
  receiver->StartReceiveResources();  // a second run beside the one the entry started
  EXPECT_EQ(thrown.size(), 2u);
  receiver->StopReceiveResources();
  engine.RunFor(0.5f);
  EXPECT_EQ(thrown.size(), 2u);
  EXPECT_TRUE(after.empty());
}

TEST_F(ResourcesReceiverTest, ItemsFlyToTheTargetOrThreeAboveTheReceiver) {
  Carry(ResourceType::Wood, 1);
  WalkIn();
  engine.RunFor(1.0f);
  WalkOut();
  // Made after the first item has landed, so the first flight uses the fallback point and the
  // second uses the target.
  auto& target = engine.activeScene().CreateObject("Target", &receiver->transform());
  target.transform().SetLocalPosition(Vector3{0.0f, 1.0f, 2.0f});
  receiver->_resourcesTarget.Reset(&target.transform());
  Carry(ResourceType::Wood, 1);
  WalkIn();
  engine.RunFor(1.0f);

  ASSERT_EQ(ArrivalProbe::arrivals.size(), 2u) << "one item per portion, removed on arrival";
  // The receiver is neither turned nor scaled, so the target's local offset simply adds to its
  // position: the items must end at (10, 3, 0) and (10, 1, 2).
  const Vector3 expected[] = {kReceiverAt + Vector3{0.0f, 3.0f, 0.0f},
                              kReceiverAt + Vector3{0.0f, 1.0f, 2.0f}};
  for (int i = 0; i < 2; ++i)
    EXPECT_LT(glm::distance(ArrivalProbe::arrivals[i], expected[i]), 1e-3f) << "item " << i;
}

}  // namespace
