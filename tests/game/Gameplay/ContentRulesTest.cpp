/*
 * Writes a small content tree to disk and checks that building a scene from it succeeds when the
 * rules are kept and fails with an exact message when one is broken. SetUp writes the configs,
 * material and templates and registers the folder with an asset database. LoadError then changes
 * one piece of a valid scene, writes it, builds it and turns a content error into its text. The
 * raid test writes scenes of its own, and the last test runs a failing build through the engine to
 * see what becomes of the scene already open.
 */
#include <filesystem>
#include <fstream>

#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "support/GameFixture.h"

namespace {

/// Scenes that break the rules the harvesting classes rely on fail to load, naming the object
/// and the field; a scene that keeps them loads.
class ContentRulesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root = dataDir / "content";
    Write("build.json", R"({"startup":"S","scenes":["S"]})");
    Write("configs/character.json", R"({"type":"CharacterConfig","movementSpeed":6})");
    Write("configs/tool.json", R"({"type":"CharacterToolConfig","startDamage":10})");
    Write("configs/stone.json", R"({"type":"ResourceConfig","partsHp":20,"levelsForLevelUp":2})");
    // The table lists Wood alone. The case that switches the wallet to Gold depends on there being
    // no entry for it.
    Write(
        "configs/resources.json",
        R"({"type":"ResourcesData","resourcesData":[{"resourceType":"Wood","resourceNumberInGameData":0}]})");
    Write("materials/grey.json", R"({"type":"Material","color":"#808080"})");
    Write("templates/pickup.json", R"({"name":"Pickup","id":"p","components":[{"type":"Rigidbody"},
          {"type":"ResourceItem","_resourceType":"Stone","_rigidbody":"#p"}]})");
    Write("templates/fx.json", R"({"name":"Fx"})");
    db.AddRoot(root.string());
    engine::AssetDatabase::SetCurrent(&db);
  }
  void TearDown() override {
    // The current database is a member of this fixture, so the global pointer to it is cleared
    // before the fixture goes away.
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  /// The scene with one piece of text replaced; "" when it loads.
  std::string LoadError(const std::string& from = "", const std::string& to = "") {
    std::string text = kScene;
    if (!from.empty()) {
      auto at = text.find(from);
      // If the piece is no longer in the scene, the text would load unchanged and the case would
      // test nothing, so this is reported as a failure. The first occurrence alone is replaced, so
      // the piece must be long enough to be unique.
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    // Each call overwrites the same file after the root was added, so BuildScene has to read it
    // anew for the change to count.
    Write("scenes/S.json", text);
    try {
      // A ContentError becomes the returned text; an exception of another type leaves this helper
      // and fails the test.
      db.BuildScene("S");
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }

  // This scene must stay valid, since each case breaks one thing in it and expects a message about
  // that thing. "@" refers to an asset by its path under the content root without ".json", "#" to
  // an object by its id, and a name after a colon picks the component on that object.
  static constexpr const char* kScene = R"({"objects":[
    {"id":"character","name":"Character","tag":"Player",
     "components":[{"type":"Character","_characterConfig":"@configs/character","_navigationAgent":"#character",
                    "_animatorController":"#character","_attackFx":"#fx",
                    "_characterTools":["#tools:CharacterTool","#pick","#sickle"]},
                   {"type":"NavMeshAgent"},
                   {"type":"CharacterAnimatorController","_animator":"#model","_axe":"#axe","_pickAxe":"#axe","_sickle":"#axe"}],
     "children":[
       {"id":"model","name":"Model","components":[{"type":"Animator"}],
        "children":[{"id":"axe","name":"Axe","active":false}]},
       {"id":"fx","name":"AttackFx","components":[{"type":"ParticleSystem","playOnAwake":false}]},
       {"id":"tools","name":"Axe","components":[{"type":"CharacterTool","toolType":"Axe","config":"@configs/tool"}]},
       {"id":"pick","name":"Pickaxe","components":[{"type":"CharacterTool","toolType":"Pickaxe","config":"@configs/tool","numberInGameData":1}]},
       {"id":"sickle","name":"Sickle","components":[{"type":"CharacterTool","toolType":"Sickle","config":"@configs/tool","numberInGameData":2}]},
       {"name":"Wallet","components":[{"type":"CharacterResource","_resourceType":"Wood","_saveData":true,
                                       "_resourcesData":"@configs/resources"}]}]},
    {"id":"stone","name":"Stone","transform":{"position":[3,0,0]},
     "components":[{"type":"SphereCollider","isTrigger":true},
                   {"type":"ResourcePoint","_resourceType":"Stone","_collider":"#stone","_view":"#view",
                    "_resourcePrefab":"@templates/pickup","_hitFxPrefab":"@templates/fx","_parts":["#part"],
                    "_config":"@configs/stone","_materialsForLevels":["@materials/grey"]}],
     "children":[{"id":"view","name":"View","children":[{"id":"part","name":"Part","components":[{"type":"MeshRenderer"}]}]}]}
  ]})";

  std::filesystem::path root;
  engine::AssetDatabase db;
};

TEST_F(ContentRulesTest, BrokenHarvestContentFailsAtLoadNamingObjectAndField) {
  // The unchanged scene has to load first; otherwise the messages below could come from a fault
  // that all cases share.
  EXPECT_EQ(LoadError(), "");
  // An empty material list and a missing one must give the same message. Replacing "#sickle" by a
  // second "#pick" keeps three entries, which shows that the tool types are checked and not their
  // number.
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {R"("_materialsForLevels":["@materials/grey"])", R"("_materialsForLevels":[])",
       "scenes/S.json: Stone: _materialsForLevels: needs at least one material"},
      {R"(,"_materialsForLevels":["@materials/grey"])", "",
       "scenes/S.json: Stone: _materialsForLevels: needs at least one material"},
      {R"("#tools:CharacterTool","#pick","#sickle")", R"("#tools:CharacterTool","#pick","#pick")",
       "scenes/S.json: Character: _characterTools: needs one tool of each type, there is no Sickle"},
      {R"("_resourceType":"Wood","_saveData")", R"("_resourceType":"Gold","_saveData")",
       "scenes/S.json: Character/Wallet: _resourcesData: the resources table has no entry for Gold"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.from, c.to), c.message) << c.from;
}

TEST_F(ContentRulesTest, ARaidWithoutWavesFailsAtLoad) {
  // An empty message marks waves that must load. The other rows tell a raid without waves from a
  // wave without enemies, whose message carries its index, here _waves[0].
  struct Case {
    const char* waves;
    const char* message;
  } cases[] = {
      {R"([{"delay":1,"enemiesGroups":[{"enemy":"@templates/fx","count":1}]}])", ""},
      {"[]", "scenes/R.json: Raid: _waves: lists no wave, so the raid can never be won"},
      {R"([{"delay":1,"enemiesGroups":[]}])",
       "scenes/R.json: Raid: _waves[0]: a wave without enemies can never be cleared"},
  };
  // Replaces the list written by SetUp, which names scene S alone.
  Write("build.json", R"({"startup":"R","scenes":["R"]})");
  for (const Case& c : cases) {
    Write("scenes/R.json",
          std::string(R"({"objects":[{"name":"Raid","components":[{"type":"RaidManager","_waves":)") +
              c.waves + "}]}]}");
    // Fresh for each row, so the message of a failed row cannot pass for the result of the next
    // one.
    std::string error;
    try {
      db.BuildScene("R");
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.message) << c.waves;
  }
}

TEST_F(ContentRulesTest, AFailedLoadKeepsThePreviousSceneAndLogsTheReason) {
  engine.SetSceneLoader([this](const std::string& name) { return db.BuildScene(name); });
  // Called for its side effect: it leaves the broken S.json on disk for the engine to load. The
  // message it returns is not needed here.
  LoadError(R"("_materialsForLevels":["@materials/grey"])", R"("_materialsForLevels":[])");
  // Marks the scene that is open now. Finding the object after the failed load proves that this
  // scene was kept.
  engine.activeScene().CreateObject("Old");
  engine.LoadSceneNow("S");
  EXPECT_NE(engine.activeScene().Find("Old"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "cannot load scene 'S': scenes/S.json: Stone: _materialsForLevels: needs at least one material");
}

}  // namespace
