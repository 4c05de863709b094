/*
 * Runs the small decorative components frame by frame in scenes built from text, and checks where
 * things are and when they move or vanish. Load or SetActiveScene replaces the scene, after which
 * objects are looked up by name again. Timings are worked out for frames of 1/60 s, and the frame
 * that Load runs itself counts towards them. The ore crusher test makes its stone template in
 * code, and the screenshot test records paths through a capture handler.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Debug/Bouncer.h"
#include "Scripts/Debug/MakeScreenshotByMouseClick.h"
#include "Scripts/Debug/OreCrusher.h"
#include "Scripts/Debug/Rotator.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/ScreenCapture.h"
#include "support/GameFixture.h"
#include "support/SceneText.h"

namespace {

using engine::GameObject;

class DecorativeTest : public GameFixture {
 protected:
  /// Loads scene-file objects as the active scene and runs its first frame.
  void Load(const std::string& objects) {
    engine.SetActiveScene(SceneFromText(R"({"objects":)" + objects + "}"));
    engine.Frame();
  }
  GameObject& Find(const std::string& name) { return *engine.activeScene().Find(name); }
  // The height is local, so a parent's own position does not enter into it.
  float Y(const std::string& name) { return Find(name).transform().localPosition().y; }
};

TEST_F(DecorativeTest, BouncerWithZeroDurationBouncesEveryFrame) {
  Load(R"([{"name":"B","components":[{"type":"Bouncer","_bounceLocalPosition":[0,1,0],"_duration":0}]}])");
  std::vector<float> ys;
  for (int i = 0; i < 4; ++i) {
    engine.Frame();
    ys.push_back(Y("B"));
  }
  // With no time for a leg, each frame lands exactly on an end and no height in between appears.
  // Load has already played the first frame, so the list starts with the second.
  EXPECT_EQ(ys, (std::vector<float>{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(DecorativeTest, BouncerDisabledMidLegEndsBackAtTheStart) {
  // 60 frames a leg: disabled halfway out it still goes out and back; halfway back it only
  // finishes coming back.
  struct Case {
    int disableAtFrame;
    // The third case is disabled at frame 150, halfway out on the second bounce, which began at
    // 120 and ends at 240.
    int lastMovingFrame;
  } cases[] = {{30, 120}, {90, 120}, {150, 240}};
  for (auto& c : cases) {
    Load(R"([{"name":"B","components":[{"type":"Bouncer","_bounceLocalPosition":[0,1,0],"_duration":1}]}])");
    auto* bouncer = Find("B").GetComponent<Bouncer>();
    int lastMoving = 0;
    float before = Y("B");
    // Running on to 400, well past 240, would show a bounce that started again after the
    // disabling.
    for (int frame = 1; frame <= 400; ++frame) {
      // Only the component is disabled and its object stays active, so the leg under way goes on;
      // hiding the object, as the next test does, drops it.
      if (frame == c.disableAtFrame) bouncer->SetEnabled(false);
      engine.Frame();
      if (Y("B") != before) lastMoving = frame;
      before = Y("B");
    }
    EXPECT_NEAR(lastMoving, c.lastMovingFrame, 4) << "disabled at " << c.disableAtFrame;
    EXPECT_FLOAT_EQ(Y("B"), 0.0f) << "disabled at " << c.disableAtFrame;
  }
}

TEST_F(DecorativeTest, BouncerUnderAHiddenAndShownParentBouncesAgainFromItsRest) {
  Load(R"([{"name":"P","children":[{"name":"B","transform":{"position":[0,2,0]},
            "components":[{"type":"Bouncer","_bounceLocalPosition":[0,1,0],"_duration":1}]}]}])");
  for (int frame = 0; frame < 30; ++frame) engine.Frame();
  // The rest height is 2 and the top is 3, so after 30 of the 60 frames out it is near 2.5.
  ASSERT_GT(Y("B"), 2.2f) << "halfway out";
  Find("P").SetActive(false);  // hiding drops the routine mid-leg
  for (int frame = 0; frame < 10; ++frame) engine.Frame();
  Find("P").SetActive(true);
  // One step out is 1/60, about 0.017, which fits within the 0.02 allowed.
  EXPECT_NEAR(Y("B"), 2.0f, 0.02f) << "back at its rest when shown (one step out)";
  float highest = 0.0f;
  // A full bounce takes 120 frames, so 150 are sure to pass the top. Starting from the dropped
  // height of about 2.5 would reach 3.5 instead of 3.
  for (int frame = 0; frame < 150; ++frame) {
    engine.Frame();
    highest = std::max(highest, Y("B"));
  }
  EXPECT_NEAR(highest, 3.0f, 1e-3f) << "the bounce keeps its height";
  EXPECT_GE(Y("B"), 2.0f);
}

TEST_F(DecorativeTest, RotatorKeepsItsDirectionUnlessRandom) {
  Load(R"([{"name":"Fixed","components":[{"type":"Rotator","_direction":[0,90,0]}]},
           {"name":"R1","components":[{"type":"Rotator","_random":true}]},
           {"name":"R2","components":[{"type":"Rotator","_random":true}]}])");
  EXPECT_EQ(Find("Fixed").GetComponent<Rotator>()->direction(), engine::Vector3(0, 90, 0));
  const engine::Vector3 a = Find("R1").GetComponent<Rotator>()->direction();
  const engine::Vector3 b = Find("R2").GetComponent<Rotator>()->direction();
  EXPECT_NE(a, b) << "each object draws its own speeds";
  for (float v : {a.x, a.y, a.z, b.x, b.y, b.z}) {
    EXPECT_GE(v, -135.0f);
    EXPECT_LE(v, 135.0f);
  }
  // Load has already run one frame, so this completes one second, in which 90 degrees a second
  // gives 90 degrees.
  engine.RunFor(1.0 - 1.0 / 60.0);
  EXPECT_NEAR(Find("Fixed").transform().localEulerAngles().y, 90.0f, 0.5f);
}

TEST_F(DecorativeTest, OreCrusherDropsAStoneThatRidesTheBeltAndScrollsTheBelt) {
  // A frame longer than the spawn time still makes one stone and starts the count over.
  struct Case {
    const char* spawnTime;
    int frames;
    // A frame lasts about 0.017 s, so 0.005 s would fit three times into it, yet three frames give
    // three stones. With 1 s, 55 frames are about 0.92 s and drop none, while 65 are about 1.08 s
    // and drop one.
    size_t stones;
  } cases[] = {{"0.005", 3, 3}, {"1", 55, 0}, {"1", 65, 1}};
  // One stone for every case, alive to the end: the last crusher drops more after the loop.
  engine::Template stone;
  GameObject& root = stone.holder().CreateObject("Stone");
  // With gravity off the velocity is just what the crusher sets, so it can be compared exactly
  // below.
  root.AddComponent<engine::Rigidbody>().useGravity = false;
  stone.SetRoot(root);
  for (auto& c : cases) {
    // The stone is given before the first frame, which may already drop one.
    engine.SetActiveScene(SceneFromText(
        std::string(R"({"objects":[{"id":"belt","name":"Belt","components":[{"type":"MeshRenderer"}]},
           {"id":"spawn","name":"Spawn","transform":{"position":[2,3,0]}},
           {"name":"Crusher","components":[{"type":"OreCrusher","material":"#belt:MeshRenderer","spawnPos":"#spawn:Transform",
             "spawnTime":)") +
        c.spawnTime + R"(,"moveTime":1,"stayTime":0.5}]}]})"));
    auto* crusher = Find("Crusher").GetComponent<OreCrusher>();
    crusher->stonePrefab.Reset(&stone);
    for (int i = 0; i < c.frames; ++i) engine.Frame();
    // Nothing in the scene text has a rigidbody, so counting bodies counts the dropped stones.
    EXPECT_EQ(engine.activeScene().FindAll<engine::Rigidbody>().size(), c.stones) << c.spawnTime;
    if (c.frames == 3) {
      EXPECT_FLOAT_EQ(crusher->time(), 0.0f) << "every frame starts the count over";
    }
  }

  // The 1 s crusher's stone was made a few frames ago: it drops, rides the belt, stops and goes.
  auto* crusher = Find("Crusher").GetComponent<OreCrusher>();
  // Held on its own because the crusher drops another stone each second; the reference turns empty
  // once this stone is destroyed, which the last check on it needs.
  engine::Ref<GameObject> first(crusher->stone());
  ASSERT_TRUE(first);
  auto velocity = [&] { return first->GetComponent<engine::Rigidbody>()->velocity; };
  EXPECT_EQ(first->transform().position().x, 2.0f);
  EXPECT_LT(first->transform().position().y, 3.0f) << "made at the spawn point, falling since";
  EXPECT_EQ(velocity(), engine::Vector3(0, -2, 0));
  // The stone is about 0.08 s old here. The next checks fall at about 0.4 s, on the belt; 1.4 s,
  // after the 1 s move; and 2 s, after the 0.5 s stay.
  engine.RunFor(0.3);
  EXPECT_EQ(velocity(), engine::Vector3(-3, -1, 0));
  engine.RunFor(1.0);
  EXPECT_EQ(velocity(), engine::Vector3(0, 0, 0));
  engine.RunFor(0.6);
  EXPECT_FALSE(first) << "the stone is removed after its stay";
  const auto* m = Find("Belt").GetComponent<engine::MeshRenderer>()->drawnMaterial();
  ASSERT_NE(m, nullptr);
  // The 65 frames of the last case plus 0.3, 1.0 and 0.6 s at 60 frames a second make 179 updates,
  // an offset of about -5.97.
  const int updates = 65 + 18 + 60 + 36;
  EXPECT_NEAR(m->GetTextureOffset("_MainTex").y, -2.0f * static_cast<float>(updates) / 60.0f, 0.05f);
}

TEST_F(DecorativeTest, RightClickSavesANumberedShotUnderTheDataFolder) {
  Load(R"([{"name":"Shots","components":[{"type":"MakeScreenshotByMouseClick"}]}])");
  std::vector<std::string> shots;
  engine::ScreenCapture::SetHandler([&](const std::string& p) { shots.push_back(p); });
  for (int i = 0; i < 2; ++i) {
    engine::Input::SetMouseButton(1, true);
    engine.Frame();
    engine::Input::SetMouseButton(1, false);
    engine::Input::EndFrame();
    // A frame with the button up separates the two clicks, so the second counts as a new one.
    engine.Frame();
  }
  const std::string size =
      std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0], (dataDir / "Screenshots" / ("Sreenshot01_" + size + "__SceneIDS.png")).string());
  EXPECT_EQ(shots[1], (dataDir / "Screenshots" / ("Sreenshot02_" + size + "__SceneIDS.png")).string());
  // The handler only notes the path and writes no file, so the folder was made before the capture
  // was asked for or along with it.
  EXPECT_TRUE(std::filesystem::is_directory(dataDir / "Screenshots"));
}

}  // namespace
