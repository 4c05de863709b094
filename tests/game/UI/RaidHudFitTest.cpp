// The raid screen as shipped, in a phone held upright and turned on its side: the interface at
// the top must leave the castle in sight, and the resource counters must hold their numbers
// without running into the next icon.
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/HudSeeThrough.h"
#include "Scripts/UI/ResourceUIView.h"
#include "engine/content/AssetDatabase.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

// Digits of the interface's bold face advance by 0.696 of the font size.
constexpr float kDigitAdvance = 0.696f;

// Runs the shipped scenes through a real asset database and measures the laid-out interface in
// pixels. A test sets the screen size first, then loads the scene and runs some frames, because
// RectOf reads the current screen size and the layout has to have settled before it is measured.
class RaidHudFitTest : public GameFixture {
 protected:
  // The base SetUp comes first, and the database gets both its roots before the loader that reads
  // from it is installed. The loader builds a scene from the database by name, so the tests load
  // levels by the names they have in the shipped content.
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(&db);
    engine.SetSceneLoader([this](const std::string& name) { return db.BuildScene(name); });
  }
  // The screen size and the current database are global, so both are put back here. Otherwise the
  // next test in the process would start with this one's screen and with a pointer to a database
  // that dies with this fixture.
  void TearDown() override {
    engine::Screen::ResetSize();
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  // Throws instead of returning null, so a renamed or missing object fails the test with its name
  // rather than crashing on a dereference.
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* go = engine.activeScene().Find(name);
    if (!go) throw std::runtime_error("no object " + name);
    return *go;
  }
  engine::Rect RectOf(const engine::GameObject& go) {
    return engine::RectTransform::PlacementOf(go, engine::Screen::size()).pixelRect();
  }
  // The edges count as inside: with x = 10 and width = 20, both 10 and 30 are covered.
  static bool Inside(const engine::Rect& r, float x, float y) {
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
  }

  engine::AssetDatabase db;
};

const std::vector<std::pair<int, int>> kScreens = {{720, 1280}, {1280, 720}};

TEST_F(RaidHudFitTest, TheCastleIsInSightBelowTheTopInterfaceAtTheStart) {
  for (const char* level : {"Tutor 1", "Level 1"}) {
    for (auto [w, h] : kScreens) {
      SCOPED_TRACE(std::string(level) + " " + std::to_string(w) + "x" + std::to_string(h));
      engine::Screen::SetSize(w, h);
      engine.LoadSceneNow(level);
      // At the fixture's step of 1/60 s this is about 30 frames, which the scene gets to settle
      // before the rectangles are read.
      engine.RunFor(0.5);
      const std::vector<engine::Rect> hud = {RectOf(Find("ResourcesPanel")), RectOf(Find("CastleBar")),
                                             RectOf(Find("WavesProgress"))};
      auto castles = engine.activeScene().FindAll<CastleRaid>();
      ASSERT_EQ(castles.size(), 1u);
      int seen = 0;
      for (auto* part : castles[0]->GetComponentsInChildren<engine::MeshRenderer>()) {
        // A part is judged by the projected position of its transform, not by the outline of its
        // mesh.
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(part->transform().position());
        // Parts outside the screen cannot be covered, so they are skipped. The count of the
        // remaining ones guards against a pass in which the whole castle is out of view and the
        // loop checked nothing.
        if (p.x < 0 || p.x > static_cast<float>(w) || p.y < 0 || p.y > static_cast<float>(h)) continue;
        ++seen;
        for (const engine::Rect& r : hud)
          EXPECT_FALSE(Inside(r, p.x, p.y)) << part->gameObject().path() << " is under the interface";
      }
      EXPECT_GT(seen, 0) << "the castle is out of sight";
    }
  }
}

// Works out independently, from the projected castle parts and the panel rectangles, whether the
// band should be dark, and compares that with what HudSeeThrough chose. It does so for ten levels
// on two screens, twenty starts in all.
TEST_F(RaidHudFitTest, ACastleBehindThePanelsDarkensTheBandUnderThemAndNeverFadesThem) {
  int darkened = 0;
  for (int n = 1; n <= 10; ++n) {
    const std::string level = "Level " + std::to_string(n);
    for (auto [w, h] : kScreens) {
      SCOPED_TRACE(level + " " + std::to_string(w) + "x" + std::to_string(h));
      engine::Screen::SetSize(w, h);
      engine.LoadSceneNow(level);
      engine.RunFor(0.5);
      auto& seeThrough = *engine.activeScene().FindFirst<HudSeeThrough>();
      ASSERT_EQ(seeThrough._panels.size(), 3u);
      ASSERT_TRUE(seeThrough._band);
      auto castles = engine.activeScene().FindAll<CastleRaid>();
      ASSERT_EQ(castles.size(), 1u);
      auto parts = castles[0]->GetComponentsInChildren<engine::MeshRenderer>();
      // One part behind one panel is enough, so the flag gathers over all pairs and is compared
      // with the band only after both loops.
      bool behind = false;
      for (auto& panel : seeThrough._panels) {
        const engine::Rect r = RectOf(panel->gameObject());
        for (auto* part : parts) {
          const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(part->transform().position());
          // Points behind the camera have no meaningful place on the screen, so the depth has to
          // be positive before the rectangle is asked.
          behind = behind || (p.z > 0 && Inside(r, p.x, p.y));
        }
        EXPECT_FLOAT_EQ(panel->alpha, 1.0f) << panel->gameObject().name() << ": the numbers stay readable";
      }
      EXPECT_FLOAT_EQ(seeThrough._band->alpha, behind ? 1.0f : seeThrough._bandClearAlpha);
      darkened += behind ? 1 : 0;
      // The band spans the panels it darkens.
      const engine::Rect band = RectOf(seeThrough._band->gameObject());
      for (auto& panel : seeThrough._panels) {
        const engine::Rect r = RectOf(panel->gameObject());
        // Only the vertical extent is compared: the band must begin no later than the panel and
        // end no earlier.
        EXPECT_LE(band.y, r.y) << panel->gameObject().name();
        EXPECT_GE(band.y + band.height, r.y + r.height) << panel->gameObject().name();
      }
      // The castle gone from view, the band lightens again.
      castles[0]->gameObject().SetActive(false);
      // The band gets 0.3 s, about 18 frames, to return to its clear value, which is then compared
      // with the configured one rather than with a fixed number.
      engine.RunFor(0.3);
      EXPECT_FLOAT_EQ(seeThrough._band->alpha, seeThrough._bandClearAlpha);
      for (auto& panel : seeThrough._panels)
        EXPECT_FLOAT_EQ(panel->alpha, 1.0f) << panel->gameObject().name();
    }
  }
  EXPECT_GT(darkened, 0) << "no level starts with its castle behind a panel: the case is not covered";
}

// Measures the label box against the width four digits would need, so the result does not depend
// on the amounts the save happens to hold. Tutor 1 gives the raid look and Lobby the lobby look.
TEST_F(RaidHudFitTest, FourDigitCountsFitBesideTheirIconsInBothLooks) {
  for (auto [w, h] : kScreens) {
    engine::Screen::SetSize(w, h);
    for (const char* scene : {"Tutor 1", "Lobby"}) {
      SCOPED_TRACE(std::string(scene) + " " + std::to_string(w) + "x" + std::to_string(h));
      engine.LoadSceneNow(scene);
      engine.RunFor(0.2);
      std::vector<ResourceUIView*> shown;
      for (auto* v : Find("ResourcesPanel").GetComponentsInChildren<ResourceUIView>())
        if (v->gameObject().activeInHierarchy()) shown.push_back(v);
      // With two or more counters shown, the check against the next icon further down runs at
      // least once.
      ASSERT_GE(shown.size(), 2u);
      const engine::Rect panel = RectOf(Find("ResourcesPanel"));
      for (size_t i = 0; i < shown.size(); ++i) {
        engine::Text& count =
            *shown[i]->gameObject().transform().Find("Count")->gameObject().GetComponent<engine::Text>();
        const engine::Rect label = RectOf(count.gameObject());
        const engine::Rect icon = RectOf(shown[i]->gameObject().transform().Find("Icon")->gameObject());
        // Font size and outline are in canvas units while the rectangles are in pixels, so the
        // needed width must be scaled before the two are compared.
        const float unitsToPixels =
            engine::RectTransform::PlacementOf(count.gameObject(), engine::Screen::size()).unitsToPixels;
        // The outline widens the text on both sides, hence the factor 2. For a font size of 40, an
        // outline of 2 and a scale of 0.5: (4 × 0.696 × 40 + 4) × 0.5 = 57.68 pixels.
        const float needed = (4 * kDigitAdvance * count.fontSize + 2 * count.outlineWidth) * unitsToPixels;
        EXPECT_GE(label.width, needed) << shown[i]->gameObject().name();
        EXPECT_GE(label.x, icon.x + icon.width)
            << shown[i]->gameObject().name() << ": the digits start on the icon";
        EXPECT_LE(label.x + label.width, panel.x + panel.width) << shown[i]->gameObject().name();
        // The last counter has no neighbour, so for it the panel's right edge checked above is the
        // limit. The neighbour is the next one in hierarchy order among the active counters.
        if (i + 1 < shown.size()) {
          const engine::Rect next = RectOf(shown[i + 1]->gameObject().transform().Find("Icon")->gameObject());
          EXPECT_LE(label.x + label.width, next.x)
              << shown[i]->gameObject().name() << " runs into the next icon";
        }
      }
    }
  }
}

// The top bar on phones as narrow as they come (360 CSS pixels at ratios 3 and 2), upright and
// on their side: the raid's four counters and the lobby's two stay on the screen; a screen of
// the authored shape keeps the bar at its authored size.
TEST_F(RaidHudFitTest, TheTopBarStaysOnTheScreenOfANarrowPhone) {
  const struct {
    int w, h;
    bool authored;
  } screens[] = {{1080, 2340, false}, {720, 1560, false}, {2340, 1080, false}, {1080, 1920, true}};
  for (const auto& s : screens) {
    engine::Screen::SetSize(s.w, s.h);
    for (const auto& [scene, bg] : {std::pair{"Level 1", "BgRaid"}, std::pair{"Lobby", "BgLobby"}}) {
      SCOPED_TRACE(std::string(scene) + " " + std::to_string(s.w) + "x" + std::to_string(s.h));
      engine.LoadSceneNow(scene);
      engine.RunFor(0.5);
      // The background stands for the whole bar, and only its left and right edges are checked.
      const engine::Rect r = RectOf(Find(bg));
      EXPECT_GE(r.x, 0.0f);
      EXPECT_LE(r.x + r.width, static_cast<float>(s.w));
      // Exact equality is meant: on the authored shape the panel must not be scaled at all, not
      // even slightly.
      if (s.authored) {
        EXPECT_EQ(Find("ResourcesPanel").transform().localScale(), engine::Vector3(1, 1, 1));
      }
    }
  }
}

}  // namespace
