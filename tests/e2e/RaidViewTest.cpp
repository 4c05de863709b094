// Shipped raids played in this process by the bot, portrait and landscape, watched frame by
// frame through the main camera: what a player has to see to defend the castle must be on the
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "DataPaths.h"
#include "Runner.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/DefenceFraming.h"
#include "Scripts/Raid/HudSeeThrough.h"
#include "Scripts/Raid/RaidManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace fs = std::filesystem;
using engine::Vector3;

namespace {

/// What one raid showed, frame by frame.
struct Watch {
  int framesWithEnemies = 0;
  int gateInView = 0;
  int leaderInView = 0;
  /// The camera's fastest move in one frame, in world units per second.
  float fastestCamera = 0.0f;
  /// Times the road had been clear for four and a half seconds, and the times the camera had
  /// not come most of the way back in by then, or all the way after eight.
  int clearStretches = 0;
  int stillFraming = 0;
  /// Frames the castle bar was faded, off screen, or under a faded panel.
  int castleBarHidden = 0;
  int framesWithBar = 0;
};

class RaidViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-raidview-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    engine::Screen::ResetSize();
  }

  static bool OnScreen(const engine::Camera& camera, Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(engine::Screen::width()) &&
           p.y <= static_cast<float>(engine::Screen::height());
  }

  /// The alpha the panel is drawn with: its groups' and their parents' multiplied.
  static float DrawnAlpha(const engine::GameObject& go) {
    float alpha = 1.0f;
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
      if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
    return alpha;
  }
  /// Drawn whole, inside the screen, and under no faded panel of the raid's top band.
  static bool Readable(const engine::Scene& s, const engine::GameObject& bar) {
    const engine::Rect r = engine::RectTransform::PlacementOf(bar, engine::Screen::size()).pixelRect();
    if (DrawnAlpha(bar) < 1.0f) return false;
    if (r.x < 0.0f || r.y < 0.0f || r.x + r.width > static_cast<float>(engine::Screen::width()) ||
        r.y + r.height > static_cast<float>(engine::Screen::height()))
      return false;
    if (const auto* seeThrough = s.FindFirst<HudSeeThrough>())
      for (const auto& panel : seeThrough->_panels) {
        if (!panel || &panel->gameObject() == &bar || DrawnAlpha(panel->gameObject()) >= 1.0f) continue;
        const engine::Rect p =
            engine::RectTransform::PlacementOf(panel->gameObject(), engine::Screen::size()).pixelRect();
        if (p.x < r.x + r.width && r.x < p.x + p.width && p.y < r.y + r.height && r.y < p.y + p.height)
          return false;
      }
    return true;
  }

  /// Plays `scene` from a save at `level` for `seconds` with the bot at the controls.
  Watch Play(const std::string& scene, int level, int width, int height, double seconds) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "GameData.json") << R"({"tutorLevelNumber":2,"levelNumber":)" << level << "}";
    RunOptions o;
    o.headless = true;
    o.autoplay = true;
    o.seed = 7;
    o.scene = scene;
    o.seconds = seconds;
    o.dataDir = dir.string();
    o.windowWidth = width;
    o.windowHeight = height;
    const auto data = DataPaths::Find(fs::path(HK_RUNNER_PATH).parent_path());
    EXPECT_TRUE(data.has_value());
    if (!data) return {};
    o.contentDir = data->content;
    o.generatedDir = data->generated;
    Runner runner(o);
    runner.Init();
    Watch w;
    Vector3 lastCamera{0.0f};
    bool first = true;
    int clear = 0;
    float clearedAt = 0.0f;
    while (!runner.finished()) {
      runner.StepFrame();
      engine::Scene& s = runner.engine().activeScene();
      if (s.name() != scene) break;
      const engine::Camera* camera = engine::Camera::main();
      auto* castle = s.FindFirst<CastleRaid>();
      if (!camera || !castle) continue;
      const Vector3 at = camera->transform().position();
      if (!first) w.fastestCamera = std::max(w.fastestCamera, glm::length(at - lastCamera) / o.dt);
      first = false;
      lastCamera = at;
      if (engine::GameObject* bar = s.Find("CastleBar"); bar && bar->activeInHierarchy()) {
        ++w.framesWithBar;
        if (!Readable(s, *bar)) ++w.castleBarHidden;
      }
      const engine::Transform* gate = castle->transform().Find("Gate Trigger");
      const Vector3 gateAt = gate ? gate->position() : castle->transform().position();
      const engine::Transform* leader = DefenceFraming::LeadingEnemy(&s, gateAt);
      const auto* raid = s.FindFirst<RaidManager>();
      const auto* framing = camera->gameObject().GetComponent<DefenceFraming>();
      if (!raid || !framing) continue;
      const double toWave = raid->secondsToNextWave();
      if (!leader && (toWave < 0.0 || toWave > static_cast<double>(framing->_waveLeadTime))) {
        const float shift = glm::length(framing->shift());
        if (++clear == 1) clearedAt = shift;
        // Coming back in at the character's pace: most of the way within four and a half
        // seconds, and all the way once the road has stayed clear.
        if (clear == 270 && shift > 0.25f * clearedAt) ++w.stillFraming;
        if (clear == 270) ++w.clearStretches;
        if (clear == 480 && shift != 0.0f) ++w.stillFraming;
      } else {
        clear = 0;
      }
      if (!leader) continue;
      ++w.framesWithEnemies;
      if (OnScreen(*camera, gateAt)) ++w.gateInView;
      if (OnScreen(*camera, leader->position() + Vector3{0.0f, 1.0f, 0.0f})) ++w.leaderInView;
    }
    runner.Finish();
    return w;
  }

  fs::path dir;
};

TEST_F(RaidViewTest, TheGateTheLeadingEnemyAndTheCastleBarStayInViewInBothOrientations) {
  struct Case {
    const char* scene;
    int level, width, height;
    double seconds;
  } cases[] = {
      {"Level 1", 1, 720, 1280, 90},
      {"Level 1", 1, 1280, 720, 90},
      {"Level 5", 5, 720, 1280, 150},
      {"Level 5", 5, 1280, 720, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    const Watch w = Play(c.scene, c.level, c.width, c.height, c.seconds);
    ASSERT_GT(w.framesWithEnemies, 600) << "enemies were on the road for a while";
    EXPECT_GE(w.gateInView, w.framesWithEnemies * 9 / 10);
    EXPECT_GE(w.leaderInView, w.framesWithEnemies * 9 / 10);
    // The follow eases after the stick's sideways lead, which alone reaches about 11 units a
    // second; a cut or a jump would be hundreds.
    EXPECT_LT(w.fastestCamera, 20.0f);
    EXPECT_GT(w.clearStretches, 0);
    EXPECT_GT(w.framesWithBar, 0);
    EXPECT_EQ(w.castleBarHidden, 0) << "of " << w.framesWithBar << " frames";
    EXPECT_EQ(w.stillFraming, 0) << "back in once the road is clear (" << w.clearStretches << " times)";
  }
}

}  // namespace
