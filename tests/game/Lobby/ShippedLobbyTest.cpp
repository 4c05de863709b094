// The shipped lobby scene, loaded from the content folder and played in code: what the player
// sees of the authored zones, flights and displays.
#include <algorithm>
#include <stdexcept>

#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

class ShippedLobbyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(&db);
    engine.SetSceneLoader([this](const std::string& name) -> std::unique_ptr<engine::Scene> {
      if (name == "Lobby") return db.BuildScene(name);
      return std::make_unique<engine::Scene>(name);
    });
    // A later visit: no first-visit tutorial in the way.
    SaveLoadManager::GameData->isFirstTimeInLobby = false;
    SaveLoadManager::GameData->tutorLevelNumber = 2;
  }
  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  void Load() {
    engine.LoadSceneNow("Lobby");
    engine.Frame();
  }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* go = engine.activeScene().Find(name);
    if (!go) throw std::runtime_error("no object " + name);
    return *go;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Find(name).GetComponent<T>();
    if (!c) throw std::runtime_error(name + " lacks the component");
    return *c;
  }
  void WalkTo(Vector3 p) {
    Find("Character").transform().SetPosition(p);
    engine.Frame();
  }
  std::vector<UnlockingZone*> Zones(UnlockType type) {
    std::vector<UnlockingZone*> out;
    for (auto* z : engine.activeScene().FindAll<UnlockingZone>())
      if (z->_unlockType == type) out.push_back(z);
    return out;
  }

  engine::AssetDatabase db;
};

TEST_F(ShippedLobbyTest, OpenCaptionsSitCentredOverTheirZones) {
  SaveLoadManager::GameData->castleLevel = 3;
  Load();
  auto zones = Zones(UnlockType::Level);
  ASSERT_FALSE(zones.empty());
  for (auto* z : zones) {
    ASSERT_TRUE(z->_text) << z->gameObject().name();
    EXPECT_EQ(z->_text->text, "OPEN") << z->gameObject().name();
    const Vector3 caption = z->_text->transform().position();
    EXPECT_NEAR(caption.x, z->transform().position().x, 1e-4f) << z->gameObject().name();
  }
}

TEST_F(ShippedLobbyTest, PaidItemsFlyInAnArcAboveBothEnds) {
  Load();
  auto zones = Zones(UnlockType::Resource);
  ASSERT_FALSE(zones.empty());
  UnlockingZone& gate = *zones.front();
  Get<CharacterResourcesManager>("Character").AddResource(gate._resourceType, 1);
  const Vector3 start = Find("Character").transform().position();
  WalkTo(gate.transform().position());
  engine::Ref<engine::GameObject> item;
  for (auto& o : engine.activeScene().objects())
    if (o->name().rfind("Thrown ", 0) == 0 && !o->destroyQueued()) item.Reset(o.get());
  ASSERT_TRUE(item) << "no item is in flight";
  float lowest = 1e9f, highest = -1e9f;
  while (item) {
    const float y = item->transform().GetChild(0).position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    engine.Frame();
  }
  const float end = gate.transform().position().y + 3.0f;
  EXPECT_GE(lowest, start.y + 1.0f) << "the item leaves from the hands, not the feet";
  EXPECT_GT(highest, end + 1.0f + 1.0f) << "it rises above its landing point";
}

}  // namespace
