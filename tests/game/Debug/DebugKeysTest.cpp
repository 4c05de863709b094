/*
 * Drives the debug menu by keys and by taps on its opener, in a scene built from JSON text, and
 * checks how the game answers. Load builds the scene, makes it active and runs its first frame;
 * Press then plays one frame with keys held, while taps call the opener directly. Results are read
 * from scene objects, the save record and the list of requested scene names. Load has to come
 * before Press, Find or any use of the opener.
 */
#include <string>
#include <unordered_map>
#include <vector>

#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Debug/DebugMenu.h"
#include "Scripts/Debug/UICanvasGroup.h"
#include "Scripts/Debug/UIDebugMenu.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "support/GameFixture.h"

namespace {

using engine::Input;
using engine::Key;

/// A raid-shaped scene with the debug menu, its hidden opener, the interface's canvas group and
/// a character carrying the six resources; scene loads are recorded.
class DebugKeysTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    levels.lobby = "Lobby";
    levels.tutorLevels = {"Tutor 1"};
    levels.levels = {"Level 1", "Level 2"};
    // The loader answers with an empty scene, so a test can check only which name was asked for,
    // not what that level holds.
    engine.SetSceneLoader([this](const std::string& name) {
      loaded.push_back(name);
      return std::make_unique<engine::Scene>(name);
    });
  }

  void Load(bool raid, const std::string& uiAlpha = "0") {
    std::string carried;
    // Makes six children with ids r0 to r5, whose resource type equals their index; the
    // character's list below refers to them by these ids, so the two must change together.
    for (int i = 0; i < 6; ++i) {
      carried += std::string(i ? "," : "") + R"({"id":"r)" + std::to_string(i) + R"(","name":"R)" +
                 std::to_string(i) + R"(","components":[{"type":"CharacterResource","_resourceType":)" +
                 std::to_string(i) + "}]}";
    }
    std::string text = R"([{"id":"gm","name":"GameManager","components":[{"type":"GameManager"}]},
      {"name":"References","components":[{"type":"ReferencesRegistrator","_links":["#crm:CharacterResourcesManager")" +
                       std::string(raid ? R"(,"#raid:RaidManager")" : "") + R"(]}]},
      {"name":"DebugMenu","components":[{"type":"DebugMenu","_uiAlpha":)" +
                       uiAlpha + R"(}]},
      {"id":"ui","name":"Interface","components":[{"type":"CanvasGroup"},{"type":"UICanvasGroup","_canvasGroup":"#ui:CanvasGroup"}],
       "children":[{"id":"panel","name":"DebugPanel","active":false},
                   {"name":"Opener","components":[{"type":"UIDebugMenu","_debugMenuScreen":"#panel"}]}]},
      {"id":"crm","name":"Character","components":[{"type":"CharacterResourcesManager","_parabolicResourcePoint":"#mid:Transform",
        "_characterResources":["#r0:CharacterResource","#r1:CharacterResource","#r2:CharacterResource",
                               "#r3:CharacterResource","#r4:CharacterResource","#r5:CharacterResource"]}],
       "children":[{"id":"mid","name":"Mid"},)" +
                       carried + "]}";
    if (raid)
      text +=
          R"(,{"id":"raid","name":"RaidManager","components":[{"type":"RaidManager","isBossLevel":true}]})";
    text += "]";
    auto scene = std::make_unique<engine::Scene>(raid ? "Level 1" : "Lobby");
    scene->SetLoading(true);
    std::vector<std::string> problems;
    std::unordered_map<std::string, engine::GameObject*> ids;
    engine::ReadContext ctx;
    ctx.file = "scenes/T.json";
    ctx.errors = &problems;
    ctx.ids = &ids;
    {
      engine::ReadContext::Scope s(ctx, "objects");
      engine::ContentLoader::BuildObjects(engine::Json::parse(text), *scene, nullptr, ctx);
    }
    // The text refers to objects that come later in it, such as #crm and #raid, so deferred work
    // runs only after the whole text is built.
    engine::ContentLoader::RunDeferred(ctx);
    // A failed assertion leaves only Load, not the calling test, and opener then keeps its earlier
    // value.
    ASSERT_TRUE(problems.empty()) << problems.front();
    // The level list is handed over before the first frame, so nothing in that frame runs without
    // it.
    scene->Find("GameManager")->GetComponent<GameManager>()->levelsConfig.Reset(&levels);
    engine.SetActiveScene(std::move(scene));
    engine.Frame();
    // Each Load replaces the scene, so the pointer is taken anew; Find returns the opener even
    // though its object is already hidden.
    opener = Find("Opener")->GetComponent<UIDebugMenu>();
  }

  engine::GameObject* Find(const std::string& name) { return engine.activeScene().Find(name); }
  float Alpha() { return Find("Interface")->GetComponent<engine::CanvasGroup>()->alpha; }
  int Carried(int type) {
    return Find("R" + std::to_string(type))->GetComponent<CharacterResource>()->count();
  }
  // The keys go down together before a single frame, so they count as pressed in the same frame.
  // Releasing them and ending the input frame makes the next call a new press.
  void Press(std::initializer_list<Key> keys) {
    for (Key k : keys) Input::PressKey(k);
    engine.Frame();
    for (Key k : keys) Input::ReleaseKey(k);
    Input::EndFrame();
  }

  LevelsConfig levels;
  std::vector<std::string> loaded;
  UIDebugMenu* opener = nullptr;
};

TEST_F(DebugKeysTest, FourTapsOpenTheMenuAndTheCountStartsOver) {
  Load(true);
  EXPECT_FALSE(Find("Opener")->activeSelf()) << "the opener's own object hides before the first frame";
  engine::GameObject* panel = Find("DebugPanel");
  for (int tap = 1; tap <= 8; ++tap) {
    opener->OnButtonClick();
    EXPECT_EQ(panel->activeSelf(), tap % 4 == 0) << "tap " << tap;
    if (tap == 4) {
      EXPECT_EQ(opener->buttonClicks(), 0);
      // Hidden by hand, so taps 5 to 7 can show that the count restarted: the panel must stay
      // hidden until tap 8.
      panel->SetActive(false);
    }
  }
  EXPECT_TRUE(panel->activeSelf()) << "the eighth tap opens it again";
}

TEST_F(DebugKeysTest, TapsMoreThanTwoSecondsApartStartTheCountAgain) {
  Load(true);
  engine::GameObject* panel = Find("DebugPanel");
  const auto wait = [this](float seconds) {
    // Steps whole frames, so the wait can run over by up to one frame but never falls short.
    for (float t = 0.0f; t < seconds; t += engine.deltaTime()) engine.Frame();
  };
  opener->OnButtonClick();
  wait(2.5f);
  for (int tap = 1; tap <= 3; ++tap) {
    opener->OnButtonClick();
    // The wait stays under two seconds each time, yet the fourth counted tap comes about 4.5 s
    // after the first: the limit runs from the latest tap.
    wait(1.5f);
  }
  EXPECT_FALSE(panel->activeSelf()) << "one stray tap and three later ones are not four";
  EXPECT_EQ(opener->buttonClicks(), 3);
  opener->OnButtonClick();
  EXPECT_TRUE(panel->activeSelf()) << "four, each within two seconds of the last";
}

TEST_F(DebugKeysTest, F4TogglesTheInterfaceFromTheAuthoredAlpha) {
  struct Case {
    const char* uiAlpha;
    // The first press applies the authored alpha itself, and later ones switch between hidden and
    // fully shown: 0.5 gives 0.5, then 0, then 1.
    float first, second, third;
  } cases[] = {{"0", 0.0f, 1.0f, 0.0f}, {"0.5", 0.5f, 0.0f, 1.0f}};
  for (auto& c : cases) {
    Load(true, c.uiAlpha);
    Press({Key::F4});
    EXPECT_FLOAT_EQ(Alpha(), c.first) << c.uiAlpha;
    Press({Key::F4});
    EXPECT_FLOAT_EQ(Alpha(), c.second) << c.uiAlpha;
    Press({Key::F4});
    EXPECT_FLOAT_EQ(Alpha(), c.third) << c.uiAlpha;
  }
}

TEST_F(DebugKeysTest, F2GrantsEveryResourceAndWinsOverF3InTheSameFrame) {
  Load(true);
  // F3 goes down first and F2 still wins, so the order of pressing does not decide.
  Press({Key::F3, Key::F2});
  for (int type = 0; type < 6; ++type) EXPECT_EQ(Carried(type), 1000) << "type " << type;
  EXPECT_FALSE(GameManager::Instance()->isLevelWin) << "only the first key of the frame acts";
  Press({Key::F3});
  EXPECT_TRUE(GameManager::Instance()->isLevelWin);
  EXPECT_EQ(SaveLoadManager::Record().currentBossIndex, 1) << "the raid's boss flag reaches the win";
}

TEST_F(DebugKeysTest, F3InTheLobbyEntersTheNextLevel) {
  // Only one tutorial level is listed, so number 2 is past the end and the next level comes from
  // the ordinary list.
  SaveLoadManager::Record().tutorLevelNumber = 2;
  Load(false);
  Press({Key::F3});
  // One more frame lets the requested load reach the recording loader.
  engine.Frame();
  EXPECT_EQ(loaded, std::vector<std::string>{"Level 1"});
}

TEST_F(DebugKeysTest, RestartLoadsTheActiveSceneAgain) {
  Load(true);
  opener->Restart();
  engine.Frame();
  // Load puts its scene in place without the loader, so the single entry comes from the restart.
  EXPECT_EQ(loaded, std::vector<std::string>{"Level 1"});
}

}  // namespace
