/*
 * Drops a crate and then the character into a portal's trigger and checks what follows. The crate
 * must change nothing, while the character must leave a save file on disk and load one scene
 * chosen by the record. The fixture swaps in a scene loader that notes each requested name in
 * `loaded` and answers with an empty scene, so no real level is needed.
 */
#include <filesystem>

#include "Scripts/Lobby/Portal.h"
#include "engine/core/SceneManager.h"
#include "game/Lobby/LobbyWorld.h"

namespace {

using engine::Vector3;

const Vector3 kPortalAt{0.0f, 0.0f, 20.0f};

/// A lobby with a portal and a crate that can be pushed into it; scene loads are recorded and
/// answered with an empty scene.
class PortalTest : public LobbyWorld {
 protected:
  void SetUp() override {
    LobbyWorld::SetUp();
    engine.SetSceneLoader([this](const std::string& name) {
      loaded.push_back(name);
      return std::make_unique<engine::Scene>(name);
    });
  }
  void BuildLobby() {
    Build();
    auto& go = pending->CreateObject("Portal");
    go.transform().SetPosition(kPortalAt);
    auto& volume = go.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(Vector3{3.0f});
    go.AddComponent<Portal>();
    auto& other = pending->CreateObject("Crate");
    other.AddComponent<engine::SphereCollider>();
    crate = &other.transform();
    Begin();
  }

  std::vector<std::string> loaded;
  engine::Transform* crate = nullptr;
};

TEST_F(PortalTest, TheCharacterEnteringSavesAndLoadsTheNextLevel) {
  struct Case {
    int tutor, level;
    // A tutorLevelNumber of 2 gives "Tutor 2" whatever levelNumber holds; at 3 the levelNumber
    // decides, so 4 gives "Level 4".
    std::string scene;
  } cases[] = {{2, 1, "Tutor 2"}, {3, 4, "Level 4"}};
  for (auto& c : cases) {
    loaded.clear();
    // The first case leaves a save file behind, which would break the second case's check that the
    // crate saves nothing.
    std::filesystem::remove(SavePath());
    SaveLoadManager::Record().tutorLevelNumber = c.tutor;
    SaveLoadManager::Record().levelNumber = c.level;
    BuildLobby();
    crate->SetPosition(kPortalAt);
    engine.Frame();
    EXPECT_TRUE(loaded.empty()) << "only the character teleports";
    EXPECT_FALSE(std::filesystem::exists(SavePath()));

    WalkTo(kPortalAt);
    EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
  }
}

}  // namespace
