/*
 * Writes a small content folder of JSON files, builds the scene "S" from it through an
 * AssetDatabase, and checks that the widgets come out wired and working. The fixture lays down the
 * build list, a resource table and the scene, then registers the folder and makes the database
 * current. One test runs the built scene in the engine and follows values from the JSON to the
 * screen. The other overwrites the scene file with broken variants and compares the error that
 * BuildScene throws with the expected text.
 */
#include <filesystem>
#include <fstream>

#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/ResourceUIView.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "Scripts/UI/TextCounter.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

/// The widgets as a designer authors them: a panel with two counters, a bar, and a receiver
/// whose refresh is wired to the bar in content.
class AuthoredWidgetsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root = dataDir / "content";
    Write("build.json", R"({"startup":"S","scenes":["S"]})");
    // The table holds Wood and Gold alone. The Diamond case in the second test depends on that
    // gap, so adding a Diamond entry here would make its load succeed.
    Write("configs/resources.json", R"({"type":"ResourcesData","resourcesData":[
        {"resourceType":"Wood","resourceNumberInGameData":0},{"resourceType":"Gold","resourceNumberInGameData":3}]})");
    // The numbers here are what the first test computes with: font size 30 with multiplier 1.5
    // peaks at 45, and 1 damage on a startHp of 4 leaves 0.75. "#id" values refer to objects in
    // this scene and "@configs/resources" to the table written above.
    Write("scenes/S.json", R"({"objects":[
      {"id":"ui","name":"UI","components":[{"type":"Canvas"}],"children":[
        {"name":"Panel","components":[{"type":"ResourcesPanel","resourceUIViews":["#wood","#gold"],
                                       "_bgRaid":"#bgRaid","_bgLobby":"#bgLobby"}],
         "children":[
           {"id":"bgRaid","name":"BgRaid","components":[{"type":"Image"}]},
           {"id":"bgLobby","name":"BgLobby","components":[{"type":"Image"}]},
           {"id":"wood","name":"Wood","components":[
              {"type":"ResourceUIView","_resourceType":"Wood","_resourceIcon":"#woodIcon","_textCounter":"#wood",
               "_resourcesData":"@configs/resources"},
              {"type":"TextCounter","_text":"#woodCount","_sizeMultiplier":1.5}],
            "children":[{"id":"woodIcon","name":"Icon","components":[{"type":"Image"}]},
                        {"id":"woodCount","name":"Count","components":[{"type":"Text","fontSize":30}]}]},
           {"id":"gold","name":"Gold","components":[
              {"type":"ResourceUIView","_resourceType":"Gold","_resourceIcon":"#goldIcon","_textCounter":"#gold",
               "_resourcesData":"@configs/resources"},
              {"type":"TextCounter","_text":"#goldCount"}],
            "children":[{"id":"goldIcon","name":"Icon","components":[{"type":"Image"}]},
                        {"id":"goldCount","name":"Count","components":[{"type":"Text"}]}]}]},
        {"id":"bar","name":"Bar","components":[{"type":"HpBar","_fg":"#fg","_bgWhite":"#ghost","startHp":4}],
         "children":[{"id":"fg","name":"Fg","components":[{"type":"Image"}]},
                     {"id":"ghost","name":"Ghost","components":[{"type":"Image"}]}]}]},
      {"name":"Receiver","transform":{"position":[5,0,0]},
       "components":[{"type":"BoxCollider","isTrigger":true,"size":[3,3,3]},
                     {"type":"ResourcesReceiver","_resourceType":"Stone","_resourcesTarget":"#target",
                      "_resourcesThrowDelay":0.25,"afterThrowEvent":[{"target":"#bar:HpBar","method":"TakeDamage","arg":1}]}],
       "children":[{"id":"target","name":"Target","transform":{"position":[0,2,0]}}]}]})");
    db.AddRoot(root.string());
    engine::AssetDatabase::SetCurrent(&db);
  }
  void TearDown() override {
    // The current database is a global pointer to a member of this fixture, so it has to be
    // cleared before the fixture is destroyed or it would dangle.
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  // Creates the parent folders as needed and replaces a file that already exists. The stream is a
  // temporary, so the file is flushed and closed by the end of the statement and can be read
  // straight afterwards.
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

  std::filesystem::path root;
  engine::AssetDatabase db;
};

TEST_F(AuthoredWidgetsTest, LoadAndWorkAsAuthored) {
  engine.SetActiveScene(db.BuildScene("S"));
  engine.Frame();
  auto& scene = engine.activeScene();
  auto* panel = scene.FindFirst<ResourcesPanel>();
  ASSERT_NE(panel, nullptr);
  panel->SetActiveLobbyResources();
  // Wood is inactive here, so the path lookup has to find switched-off objects too.
  EXPECT_FALSE(scene.FindByPath("UI/Panel/Wood")->activeSelf());
  EXPECT_TRUE(scene.FindByPath("UI/Panel/Gold")->activeSelf());
  EXPECT_TRUE(scene.FindByPath("UI/Panel/BgLobby")->activeSelf());
  EXPECT_FALSE(scene.FindByPath("UI/Panel/BgRaid")->activeSelf());
  // The lobby look hid Wood, and a hidden counter changes its number without bouncing, so the raid
  // look must come before the font size check below.
  panel->SetActiveRaidResources();
  auto* wood = panel->GetResourceUIView(ResourceType::Wood);
  ASSERT_NE(wood, nullptr);
  EXPECT_FLOAT_EQ(wood->_textCounter->startFontSize(), 30.0f);
  wood->SetCount(5, true);
  // At 0.15 s the bounce is at its peak, which it holds until 0.2 s: 30 * 1.5 = 45.
  engine.RunFor(0.15f);
  EXPECT_EQ(wood->_textCounter->_text->text, "5");
  EXPECT_FLOAT_EQ(wood->_textCounter->_text->fontSize, 45.0f);

  auto* receiver = scene.FindFirst<ResourcesReceiver>();
  ASSERT_NE(receiver, nullptr);
  // The content names an object, "#target", while the field holds that object's transform, so the
  // addresses are compared.
  EXPECT_EQ(receiver->_resourcesTarget.get(), &scene.FindByPath("Receiver/Target")->transform());
  EXPECT_EQ(receiver->resourceType(), ResourceType::Stone);
  // The scene does not set _resourcesToReceive, so 1 is the default.
  EXPECT_EQ(receiver->resourcesToReceive(), 1);
  // Raises the event directly instead of waiting for a throw, which tests just the link made in
  // content. TakeDamage(1) on 4 hp gives 1 - 1/4 = 0.75, and 0.5 s is enough for the foreground
  // and then the delayed ghost to arrive.
  receiver->afterThrowEvent.Invoke();
  engine.RunFor(0.5f);
  auto* bar = scene.FindFirst<HpBar>();
  EXPECT_FLOAT_EQ(bar->_fg->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(bar->_bgWhite->fillAmount, 0.75f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AuthoredWidgetsTest, BrokenWidgetsFailTheLoadNamingObjectAndField) {
  // The message is a fragment to look for, starting with the object's name and then the field.
  // Every object has one thing wrong with it: Coin, for example, carries all the components that
  // its "#c" references need, so the missing Diamond entry is what stops it. Bar lacks a ghost,
  // which is an error here because _bgWhiteMoveFirst is set.
  struct Case {
    const char* objects;
    const char* message;
  } cases[] = {
      {R"({"name":"Coin","components":[{"type":"ResourceUIView","_resourceType":"Diamond","_resourceIcon":"#c",
          "_textCounter":"#c","_resourcesData":"@configs/resources"},{"type":"TextCounter","_text":"#c"},
          {"type":"Image"},{"type":"Text"}],"id":"c"})",
       "Coin: _resourcesData: the resources table has no entry"},
      {R"({"name":"Count","components":[{"type":"TextCounter"}]})", "Count: _text: no label is set"},
      {R"({"name":"Bar","id":"b","components":[{"type":"Image"},{"type":"HpBar","_fg":"#b","_bgWhiteMoveFirst":true}]})",
       "Bar: _bgWhite: the ghost moves first"},
      {R"({"name":"Panel","components":[{"type":"ResourcesPanel","resourceUIViews":[null]}]})",
       "Panel: resourceUIViews[0]: no counter is set"},
      {R"({"name":"Zone","components":[{"type":"ResourcesReceiver","_resourcesToReceive":0}]})",
       "Zone: _resourcesToReceive: must be at least 1"},
      {R"({"name":"Reward","components":[{"type":"ResourcesMover"}]})", "Reward: _resourcePrefab"},
  };
  for (const Case& c : cases) {
    // The folder is already registered, so this relies on BuildScene reading the scene file again
    // on each call.
    Write("scenes/S.json", std::string(R"({"objects":[)") + c.objects + "]}");
    // Stays empty when the load succeeds, and then the search below finds nothing and the case
    // fails.
    std::string error;
    try {
      db.BuildScene("S");
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
}

}  // namespace
