/*
 * Loads the authored Lobby scene from the asset database and plays one first visit through it by
 * moving the character and running frames. The fixture stacks three content roots and installs a
 * scene loader that builds only the lobby from data. Any other scene name is recorded and answered
 * with an empty scene, which is how the portal is observed. The single test is one continuous run:
 * each stage relies on the position, resources and save record left by the stage before, so its
 * blocks can't be reordered.
 */
#include <filesystem>

#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"
#include "Scripts/Gameplay/Resources/CrystalsToDiamondsChanger.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Lobby/TutorialLobby.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

/// The zones, crystal groups, changer, lobby manager, tutorial and portal authored in a scene
/// file (tests/data/zones/scenes/Lobby.json, over the shipped content), loaded and played.
class AuthoredLobbyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    // The shipped resources table names the icons drawn into the build tree.
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/zones");
    engine::AssetDatabase::SetCurrent(&db);
    // The lobby returns before the push, so the list holds just the scenes requested from inside
    // it.
    engine.SetSceneLoader([this](const std::string& name) -> std::unique_ptr<engine::Scene> {
      if (name == "Lobby") return db.BuildScene(name);
      loaded.push_back(name);
      return std::make_unique<engine::Scene>(name);
    });
  }
  void TearDown() override {
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  // Throwing gives a failure that names the missing object, where a null would crash at some later
  // use.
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
  // Returns -1 when the character has no counter of this type, which keeps that apart from a
  // counter standing at 0.
  int Carried(ResourceType type) {
    for (auto* r : Find("Character").GetComponentsInChildren<CharacterResource>())
      if (r->resourceType() == type) return r->count();
    return -1;
  }

  engine::AssetDatabase db;
  std::vector<std::string> loaded;
};

TEST_F(AuthoredLobbyTest, AFirstVisitPlaysThroughTheAuthoredPieces) {
  engine.LoadSceneNow("Lobby");
  engine.Frame();
  auto& changerZone = Get<UnlockingZone>("ChangerZone");
  auto& gate = Get<UnlockingZone>("EastGate");
  EXPECT_FALSE(Find("CrystalsChanger").activeSelf());
  EXPECT_EQ(changerZone.unlockLevel, 1);
  EXPECT_EQ(Get<engine::Text>("Text").text, "OPEN");
  EXPECT_EQ(gate.resourcesToUnlock, 10);
  EXPECT_FLOAT_EQ(Find("EastGate")
                      .transform()
                      .Find("Ring")
                      ->gameObject()
                      .GetComponent<engine::SpriteRenderer>()
                      ->material()
                      .GetFloat("_Arc2"),
                  360.0f);

  engine.RunFor(0.2);
  int shown = 0;
  // The authored groups are counted by their active flags, because which one comes up is drawn at
  // random and can't be named here.
  for (const char* g : {"CrystalsA", "CrystalsB", "CrystalsC"}) shown += Find(g).activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_GE(SaveLoadManager::Record().lastRandomResourcePointNumber, 0);
  EXPECT_EQ(Get<TutorialLobby>("TutorialLobby").currenState(), TutorialLobby::State::Castle);
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  engine.Frame();
  EXPECT_TRUE(Find("HelpArrow").activeSelf());
  EXPECT_EQ(Find("HelpArrow").transform().position(), (Vector3{0.0f, 6.0f, -14.0f}));

  // Standing on the changer's zone is enough to open it, since it asks for castle level 1. The
  // changer object was inactive until now.
  WalkTo({12.0f, 0.0f, 0.0f});
  engine.RunFor(0.1);
  ASSERT_TRUE(Find("CrystalsChanger").activeSelf());
  EXPECT_EQ(Get<engine::Text>("CrystalsCount").text, "2");
  auto& resources = Get<CharacterResourcesManager>("Character");
  // Five crystals at two per diamond make two diamonds with one crystal left over, which the
  // checks after the three seconds expect.
  resources.AddResource(ResourceType::Crystal, 5);
  WalkTo({12.0f, 0.0f, 6.0f});
  engine.RunFor(3.0);
  EXPECT_EQ(Carried(ResourceType::Crystal), 1);
  EXPECT_EQ(Carried(ResourceType::Diamond), 2);

  // The gate asks for 10 and takes the 4 carried, so 6 remain and the area behind it stays hidden.
  resources.AddResource(ResourceType::Wood, 4);
  WalkTo({-12.0f, 0.0f, 0.0f});
  engine.RunFor(1.0);
  EXPECT_EQ(gate.resourcesToUnlock, 6);
  EXPECT_FALSE(Find("EastArea").activeSelf());

  // The record has to be changed before the walk, because the load is requested within the single
  // frame that WalkTo runs.
  SaveLoadManager::Record().tutorLevelNumber = 2;
  WalkTo({0.0f, 0.0f, 26.0f});
  EXPECT_EQ(loaded, std::vector<std::string>{"Level 1"});
}

}  // namespace
