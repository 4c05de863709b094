/*
 * Checks the character's carried resources: how they start from the save record, how adding,
 * paying and throwing change them, and how a pickup ends up in the count. The tests set the record
 * and component fields first and then call Begin(), because the scene wakes and runs its first
 * frame there. After that they call the manager directly or step the engine, and read the result
 * from the components in `carried`, the on-screen text or the objects left in the scene.
 */
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/UI/ResourceUIView.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "Scripts/UI/TextCounter.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Gameplay/HarvestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CharacterResourcesTest : public HarvestWorld {
 protected:
  // Returned by reference, so a test can seed the save before Begin() and later see what the game
  // wrote to it.
  GameData& record() { return SaveLoadManager::Record(); }
  int count(ResourceType t) const { return carried.at(t)->count(); }
};

// Element 0 of the record belongs to wood and element 1 to stone. With saving on for wood alone,
// wood loads 7 while stone ignores the stored 5; adding 3 and 2 then writes 10 for wood and leaves
// that 5 as it was.
TEST_F(CharacterResourcesTest, SavedAmountsMirrorTheRecordOthersStartAtZero) {
  record().resourcesCount = {7, 5, 0, 0, 0, 0};
  carried[ResourceType::Wood]->_saveData = true;
  Begin();
  EXPECT_EQ(count(ResourceType::Wood), 7);
  EXPECT_EQ(count(ResourceType::Stone), 0);
  resources->AddResource(ResourceType::Wood, 3);
  resources->AddResource(ResourceType::Stone, 2);
  EXPECT_EQ(record().resourcesCount, (std::vector<int>{10, 5, 0, 0, 0, 0}));
  // The exact amount is enough: 10 carried covers a price of 10 but not one of 11.
  EXPECT_TRUE(resources->IsEnoughResource(ResourceType::Wood, 10));
  EXPECT_FALSE(resources->IsEnoughResource(ResourceType::Wood, 11));
  int called = 0;
  resources->PayResource(ResourceType::Wood, 4, [&] {
    EXPECT_EQ(count(ResourceType::Wood), 6);  // paid before the callback runs
    ++called;
  });
  EXPECT_EQ(called, 1);
  resources->PayResource(ResourceType::Stone, 5);  // no test of the amount, no callback
  // 2 - 5 = -3: the count may go below zero, so a caller that needs a floor has to ask
  // IsEnoughResource first.
  EXPECT_EQ(count(ResourceType::Stone), -3);
  EXPECT_EQ(record().resourcesCount[0], 6);
}

TEST_F(CharacterResourcesTest, TheCounterShowsTheAmountAndBouncesOnlyOnChanges) {
  GameObject& panelObject = scene->CreateObject("Panel", &ui->transform());
  auto& panel = panelObject.AddComponent<ResourcesPanel>();
  GameObject& viewObject = scene->CreateObject("Wood", &panelObject.transform());
  auto& view = viewObject.AddComponent<ResourceUIView>();
  view._resourceType = ResourceType::Wood;
  view._resourceIcon.Reset(&viewObject.AddComponent<engine::Image>());
  view._resourcesData.Reset(resourcesData.get());
  GameObject& label = scene->CreateObject("Count", &viewObject.transform());
  auto& text = label.AddComponent<engine::Text>();
  auto& counter = label.AddComponent<TextCounter>();
  counter._text.Reset(&text);
  view._textCounter.Reset(&counter);
  panel.resourceUIViews.emplace_back(&view);
  ui->resourcesPanel.Reset(&panel);
  record().resourcesCount[0] = 7;
  carried[ResourceType::Wood]->_saveData = true;
  Begin();
  engine.RunFor(0.05);
  EXPECT_EQ(text.text, "7");
  EXPECT_FLOAT_EQ(text.fontSize, 36.0f);  // shown as loaded, without the bounce
  resources->AddResource(ResourceType::Wood, 2);
  // Read before another frame runs: the text changes within the AddResource call, while the bounce
  // needs frames to enlarge the font.
  EXPECT_EQ(text.text, "9");
  engine.RunFor(0.05);
  EXPECT_GT(text.fontSize, 36.0f);
}

TEST_F(CharacterResourcesTest, ATypeWithoutCarriedResourceIsAMissingObject) {
  resources->_characterResources.pop_back();  // no diamonds in this scene
  Begin();
  EXPECT_THROW(resources->AddResource(ResourceType::Diamond, 1), engine::MissingReferenceError);
  // Even an amount of 0 throws, because the type is looked up before amounts are compared.
  EXPECT_THROW(resources->IsEnoughResource(ResourceType::Diamond, 0), engine::MissingReferenceError);
}

TEST_F(CharacterResourcesTest, AThrowPaysAtOnceAndSendsOneItem) {
  Begin();
  resources->AddResource(ResourceType::Stone, 5);
  int called = 0;
  resources->ThrowResource(Vector3{10, 2, 20}, 1.0f, ResourceType::Stone, 3, [&] { ++called; });
  EXPECT_EQ(count(ResourceType::Stone), 2);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Count("Thrown"), 1);
  GameObject* item = scene->Find("Thrown");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform().position(), Vector3(0));
  // With the character at the origin, the middle point is x = 10 - 6 = 4 and z = 20 + (-1 - 20) *
  // 0.5 = 9.5, which the item has reached after 0.25 s.
  engine.RunFor(0.25);
  // At the middle point, on the character's side (the second leg has just begun).
  EXPECT_NEAR(item->transform().position().x, 4.0f, 0.3f);
  EXPECT_NEAR(item->transform().position().z, 9.5f, 0.3f);
  engine.RunFor(0.75);
  EXPECT_EQ(Count("Thrown"), 0);
}

TEST_F(CharacterResourcesTest, TheMiddlePointSitsSixBesideTheTargetOnTheCharactersSide) {
  Begin();
  // A character at 5 with the target at 0 gives 0 + 6, one at -5 gives 0 - 6, and equal X of 3
  // gives 3 - 6 = -3.
  struct Case {
    float characterX, targetX, middleX;
  } cases[] = {{5, 0, 6}, {-5, 0, -6}, {3, 3, -3}};  // equal X counts as the far side
  for (const Case& c : cases) {
    characterObject->transform().SetPosition(Vector3{c.characterX, 1, 4});
    resources->ThrowResource(Vector3{c.targetX, 0, 10}, 1.0f, ResourceType::Wood, 1);
    const Vector3 mid = resources->_parabolicResourcePoint->position();
    EXPECT_FLOAT_EQ(mid.x, c.middleX) << c.characterX;
    EXPECT_FLOAT_EQ(mid.y, 1.0f);                           // level with its authored place
    EXPECT_FLOAT_EQ(mid.z, 10.0f + (3.0f - 10.0f) * 0.5f);  // halfway from (z 4 - 1) to the target
  }
}

TEST_F(CharacterResourcesTest, PickupSpinIsAWholeNumberOfDegreesBelow240) {
  Begin();
  characterObject->transform().SetPosition(Vector3{0, -1000, 0});  // far away: nothing is collected
  std::vector<ResourceItem*> items;
  // Enough samples that a missing sign would point to the range of the spin and hardly to chance.
  for (int i = 0; i < 200; ++i)
    items.push_back(engine::Instantiate(PickupTemplate(ResourceType::Wood)).GetComponent<ResourceItem>());
  engine.Frame();
  bool negative = false, positive = false;
  for (auto* item : items) {
    const float s = item->rotationSpeed();
    // The cast to int drops a fraction, so the equality holds for whole numbers only.
    EXPECT_EQ(s, static_cast<float>(static_cast<int>(s)));
    EXPECT_GE(s, -240.0f);
    EXPECT_LE(s, 239.0f);
    negative = negative || s < 0;
    positive = positive || s > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(CharacterResourcesTest, APickupPopsUpBeforeItCanBeCollected) {
  Begin();
  const Vector3 aim = characterObject->transform().position() + Vector3{0, 3, 0};
  engine::Instantiate(PickupTemplate(ResourceType::Wheat), aim, engine::Quat::identity);
  engine.Frame();  // starts: thrown up
  const double started = engine.preciseTime();
  // Stops just short of the 0.4 s at which the next test sees a pickup taken. Checking after each
  // frame catches a collection that comes too early, and prints the time at which it happened.
  while (engine.preciseTime() < started + 0.39) {
    engine.Frame();
    ASSERT_EQ(Pickups(), 1) << engine.preciseTime() - started;
  }
  engine.RunFor(0.5);
  EXPECT_EQ(Pickups(), 0);
  EXPECT_EQ(count(ResourceType::Wheat), 1);
}

TEST_F(CharacterResourcesTest, APickupIsCollectedWithinAThirdOfAUnitOfItsAim) {
  Begin();
  // This changes the cached template, so it has to come before the Instantiate calls that copy it.
  auto& body = *PickupTemplate(ResourceType::Stone).root().GetComponent<engine::Rigidbody>();
  body.isKinematic = true;  // no pop-up: the pickup waits where it is put
  body.useGravity = false;
  const Vector3 aim = characterObject->transform().position() + Vector3{0, 3, 0};
  // 0.29 and 0.31 lie on either side of the collecting distance, so the two pickups are taken one
  // frame apart.
  engine::Instantiate(PickupTemplate(ResourceType::Stone), aim + Vector3{0.29f, 0, 0},
                      engine::Quat::identity);
  engine::Instantiate(PickupTemplate(ResourceType::Stone), aim + Vector3{0, 0, 0.31f},
                      engine::Quat::identity);
  engine.Frame();
  // Ends one 60 Hz frame short of 0.4 s, which makes the next Frame() the first on which a pickup
  // can be taken.
  engine.RunFor(0.4 - 1.0 / 60);
  EXPECT_EQ(Pickups(), 2);
  engine.Frame();  // 0.4 s after the start: the near one is taken, the other one steps onto the aim
  EXPECT_EQ(Pickups(), 1);
  EXPECT_EQ(count(ResourceType::Stone), 1);
  engine.Frame();
  EXPECT_EQ(Pickups(), 0);
  EXPECT_EQ(count(ResourceType::Stone), 2);
}

}  // namespace
