/*
 * Writes a small content tree into a temporary folder, loads it through an AssetDatabase and
 * checks that the authored JSON becomes working UI. SetUp writes the files before it adds the
 * folder as a root, and tests that need a broken file write it just before loading it. One test
 * follows a template from load through Instantiate to layout, text, references and clicks. The
 * others look up cells of a sprite sheet and check that refused content produces an error naming
 * the problem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

namespace {

class UiContentTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The process id keeps test processes that run side by side out of each other's folder. A
    // folder left behind under the same id is cleared first, so old files cannot satisfy a load.
    root = std::filesystem::temp_directory_path() / ("hk-ui-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    Write("build.json", R"({"startup":"S","scenes":["S"]})");
    Write("sprites/wood.json", R"({"type":"Sprite","texture":"art/icons.png","rect":[64,0,64,32]})");
    Write("sprites/Sheet.json", R"({"type":"SpriteSheet","texture":"art/sheet.png","columns":4,"rows":2,
                                    "cellSize":[32,16]})");
    // "#base", "#knob" and "#panel" refer to the ids given to other objects in this same template.
    // Label has no id, so the test reaches it as the panel's first child.
    Write("templates/hud.json",
          R"({"name":"Hud","components":[{"type":"Canvas","sortingOrder":3}],"children":[
        {"id":"area","name":"Stick","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
          "sizeDelta":[0,0]},{"type":"VirtualJoystick","base":"#base","knob":"#knob"}],
         "children":[{"id":"base","name":"Base","components":[{"type":"RectTransform","sizeDelta":[200,200],
            "anchoredPosition":[0,-600]},{"type":"Image"}],
           "children":[{"id":"knob","name":"Knob","components":[{"type":"Image"}]}]}]},
        {"id":"panel","name":"Panel","components":[{"type":"RectTransform","anchorMin":[0.5,1],"anchorMax":[0.5,1],
          "pivot":[0.5,1],"anchoredPosition":[0,-20],"sizeDelta":[600,120]},
          {"type":"Image","sprite":"@sprites/wood","fillMethod":"Horizontal","fillAmount":0.5,"color":"#FF8000"},
          {"type":"CanvasGroup","alpha":0.5}],
         "children":[{"name":"Label","components":[{"type":"Text","text":"<size=50%>x</size>","fontSize":40,
            "alignment":"UpperRight","outlineColor":"#000000","outlineWidth":2}]}]},
        {"name":"Close","components":[{"type":"RectTransform","sizeDelta":[100,100]},{"type":"Image"},
          {"type":"Button","onClick":[{"target":"#panel","method":"SetActive","arg":false}]}]}]})");
    db.AddRoot(root.string());
    // SpriteSheet::FindSprite takes no database argument, so the sheet tests depend on this one
    // being current.
    AssetDatabase::SetCurrent(&db);
  }
  void TearDown() override {
    // The current pointer is cleared while db still exists, since db is a member and dies with the
    // fixture.
    AssetDatabase::SetCurrent(nullptr);
    std::filesystem::remove_all(root);
    UiFixture::TearDown();
  }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before a following Load.
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::filesystem::path root;
  AssetDatabase db;
};

TEST_F(UiContentTest, AuthoredUiLoadsClonesAndTaps) {
  // A cast to a reference throws std::bad_cast if the asset is no Template, so tpl needs no null
  // check.
  auto& tpl = dynamic_cast<Template&>(db.Load("templates/hud"));
  GameObject& hud = Instantiate(tpl);
  Frame();
  GameObject* panel = hud.transform().Find("Panel") ? &hud.transform().Find("Panel")->gameObject() : nullptr;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(hud.GetComponent<Canvas>()->sortingOrder, 3);
  // The panel hangs from the top centre, (540, 1920). Its top edge is 1920 - 20 = 1900, its bottom
  // 1900 - 120 = 1780, and its left edge 540 - 300 = 240.
  EXPECT_EQ(panel->GetComponent<RectTransform>()->ScreenRect(Screen::size()), Rect(240, 1780, 600, 120));

  auto* img = panel->GetComponent<Image>();
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->texture, "art/icons.png");
  EXPECT_EQ(img->sprite->rect, Rect(64, 0, 64, 32));
  // The result holds two corners, not a corner and a size: x runs from 64/256 = 0.25 to 128/256 =
  // 0.5, and y from 0 to 32/64 = 0.5.
  Vector4 uv = img->sprite->UvRect({256, 64});
  EXPECT_EQ(uv, Vector4(0.25f, 0.0f, 0.5f, 0.5f));
  EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(img->color.g, 128.0f / 255.0f);

  auto* label = panel->transform().GetChild(0).gameObject().GetComponent<Text>();
  EXPECT_EQ(label->alignment, TextAnchor::UpperRight);
  // The markup asks for 50% of the font size 40, hence 20.
  EXPECT_FLOAT_EQ(label->runs().at(0).size, 20.0f);
  EXPECT_EQ(AnchorFraction(label->alignment), Vector2(1, 1));

  // References inside the template point inside the copy.
  auto* stick = hud.GetComponentInChildren<VirtualJoystick>();
  ASSERT_NE(stick, nullptr);
  // Comparing addresses matters here: a reference still pointing into the template would have the
  // same name and position but be another object.
  EXPECT_EQ(&stick->base->gameObject(), &hud.transform().Find("Stick")->Find("Base")->gameObject());
  EXPECT_EQ(stick->base->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, -600));

  // The authored listener runs on a scripted tap and on a real click alike.
  GameObject& close = hud.transform().Find("Close")->gameObject();
  EXPECT_TRUE(Input::Tap(close));
  EXPECT_FALSE(panel->activeSelf());
  // The panel is shown again so that the click below has something to hide.
  panel->SetActive(true);
  Click(kCentre);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Input::Tap(*panel)) << "no button there";
}

TEST_F(UiContentTest, SheetsServeInlineSprites) {
  // Cells are counted along the rows from 0. With 4 columns, index 5 is column 1 of row 1, so its
  // corner is (1 * 32, 1 * 16).
  Sprite* s = SpriteSheet::FindSprite("Sheet", 5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rect, Rect(32, 16, 32, 16));
  EXPECT_EQ(s->texture, "art/sheet.png");
  EXPECT_EQ(s->sheet, "Sheet");
  // A repeated lookup yields the same object, not an equal copy.
  EXPECT_EQ(s, SpriteSheet::FindSprite("Sheet", 5));
  // 4 columns by 2 rows give indices 0 to 7, so 8 is the first one past the end.
  EXPECT_EQ(SpriteSheet::FindSprite("Sheet", 8), nullptr);
  EXPECT_EQ(SpriteSheet::FindSprite("Missing", 0), nullptr);
}

TEST_F(UiContentTest, BadUiContentNamesTheField) {
  // The width of -4 is what makes this rect invalid.
  Write("sprites/bad.json", R"({"type":"Sprite","rect":[0,0,-4,4]})");
  try {
    db.Load("sprites/bad");
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("rect"), std::string::npos) << e.what();
  }
  Write("templates/t.json", R"({"components":[{"type":"Image","fillMethod":"Diagonal"}]})");
  try {
    db.Load("templates/t");
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    // "Diagonal" is no fill method. Finding Radial360 in the message shows that it lists accepted
    // values.
    EXPECT_NE(std::string(e.what()).find("Radial360"), std::string::npos) << e.what();
  }
}

}  // namespace
