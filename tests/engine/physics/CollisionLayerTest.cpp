/*
 * Checks which collider pairs the physics world forms, depending on object layers and the matrix
 * of layers that meet. Trigger spheres with counting components show pairs starting and ending,
 * and a falling body shows the effect on solid contacts. Further tests cover layers authored in
 * scenes and kept by copies, then the matrix, gravity and friction read from a config file. That
 * file has to be written and its database made current before an engine is built, because the
 * world takes its settings at that moment.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/SceneText.h"

using namespace engine;

namespace {

// Counts trigger events on its own object, so a test can tell a pair that ended and started again
// from one that simply lasted.
class TriggerCounter : public Component {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

class CollisionLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsole(false);
    RegisterEngineTypes();
  }
  // Objects made here carry a TriggerCounter, which Enters and Exits need: both dereference the
  // component without checking for it.
  GameObject& Ball(const char* name, Vector3 pos, int layer, bool trigger) {
    GameObject& go = engine.activeScene().CreateObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(pos);
    go.AddComponent<SphereCollider>().SetIsTrigger(trigger);
    go.AddComponent<TriggerCounter>();
    return go;
  }
  static int Enters(GameObject& go) { return go.GetComponent<TriggerCounter>()->enters; }
  static int Exits(GameObject& go) { return go.GetComponent<TriggerCounter>()->exits; }
  Engine engine{1.0f / 60.0f, 3};
};

TEST_F(CollisionLayerTest, OnlyLayersThatMeetPair) {
  // A pair of -1 leaves the matrix as it is. With 1/1 ignored, layer 1 still meets layer 2, since
  // only that exact pair is switched off. Ignoring 1/2 also keeps an object on 2 from meeting one
  // on 1, whichever comes first.
  struct Case {
    int layerA, layerB;
    int ignoreA, ignoreB;  // -1: nothing ignored
    bool pairs;
  } cases[] = {
      {0, 0, -1, -1, true},                       // the default matrix: everything meets
      {3, 7, -1, -1, true}, {1, 1, 1, 1, false},  // a layer kept from meeting itself
      {1, 2, 1, 1, true},   {2, 1, 1, 2, false},  // the matrix is symmetric
      {0, 1, 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.layerA << "/" << c.layerB << " ignoring " << c.ignoreA << "/" << c.ignoreB);
    // Each case gets its own engine so that a pair ignored in one does not carry over to the next.
    // PhysicsWorld::Current() is asked only after this, so that it gives this engine's world.
    Engine e{1.0f / 60.0f, 3};
    if (c.ignoreA >= 0) PhysicsWorld::Current().SetLayersMeet(c.ignoreA, c.ignoreB, false);
    GameObject& a = e.activeScene().CreateObject("A");
    a.SetLayer(c.layerA);
    a.AddComponent<SphereCollider>().SetIsTrigger(true);
    a.AddComponent<TriggerCounter>();
    GameObject& b = e.activeScene().CreateObject("B");
    b.SetLayer(c.layerB);
    b.transform().SetPosition({0.5f, 0, 0});
    // The second ball has no counter; events are read from the first one, and pairCount confirms
    // the result from the world's side.
    b.AddComponent<SphereCollider>().SetIsTrigger(true);
    e.Frame();
    EXPECT_EQ(Enters(a), c.pairs ? 1 : 0);
    EXPECT_EQ(PhysicsWorld::Current().pairCount(), c.pairs ? 1u : 0u);
  }
}

TEST_F(CollisionLayerTest, ChangingALayerOrTheMatrixEndsAndStartsPairsWithEvents) {
  // The balls never move in this test. Only layers and the matrix change, and each change takes
  // effect in the following frame: one enter, one exit when both are on layer 1, a second enter
  // when 1/1 is allowed, and a second exit when it is not.
  PhysicsWorld& world = PhysicsWorld::Current();
  world.SetLayersMeet(1, 1, false);
  GameObject& zone = Ball("Zone", {0, 0, 0}, 0, true);
  GameObject& walker = Ball("Walker", {0.5f, 0, 0}, 0, true);
  engine.Frame();
  EXPECT_EQ(Enters(zone), 1);
  zone.SetLayer(1);  // walker on 0 still meets layer 1
  walker.SetLayer(1);
  engine.Frame();
  EXPECT_EQ(Exits(zone), 1);
  EXPECT_EQ(Exits(walker), 1);
  world.SetLayersMeet(1, 1, true);
  engine.Frame();
  EXPECT_EQ(Enters(walker), 2);
  world.SetLayersMeet(1, 1, false);
  engine.Frame();
  EXPECT_EQ(Exits(walker), 2);
  EXPECT_EQ(world.pairCount(), 0u);
}

TEST_F(CollisionLayerTest, ABodyFallsThroughGroundOfALayerItDoesNotMeet) {
  for (int groundLayer : {0, 5}) {
    SCOPED_TRACE(groundLayer);
    Engine e{1.0f / 60.0f, 3};
    // The ball is on layer 2, so it meets ground on layer 0 but not on layer 5. The ground's top
    // is at y = 0.5, where the ball comes to rest with its centre at 1; without contact it drops
    // well below -5 within the two seconds.
    PhysicsWorld::Current().SetLayersMeet(2, 5, false);
    GameObject& ground = e.activeScene().CreateObject("Ground");
    ground.SetLayer(groundLayer);
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    GameObject& ball = e.activeScene().CreateObject("Ball");
    ball.SetLayer(2);
    ball.transform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    e.RunFor(2.0);
    if (groundLayer == 0)
      EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
    else
      EXPECT_LT(ball.transform().position().y, -5.0f);
  }
}

TEST_F(CollisionLayerTest, ScenesAuthorLayersAndCopiesKeepThem) {
  auto scene = SceneFromText(R"({"objects":[
      {"name":"Walker","layer":1,"active":false,"components":[{"type":"SphereCollider"}]},
      {"name":"Plain"}]})");
  GameObject& walker = *scene->Find("Walker");
  // The walker is inactive, and its layer is still read. An object that gives no layer gets 0.
  EXPECT_EQ(walker.layer(), 1);
  EXPECT_EQ(scene->Find("Plain")->layer(), 0);
  engine.SetActiveScene(std::move(scene));
  EXPECT_EQ(Instantiate(walker, Vector3{0.0f}, Quat::identity).layer(), 1);

  struct Bad {
    const char* text;
    const char* message;
  } bad[] = {
      {R"({"objects":[{"layer":32}]})",
       "scenes/S.json: objects[0].layer: expected a layer number from 0 to 31"},
      {R"({"objects":[{"layer":-1}]})", "objects[0].layer: expected a layer number from 0 to 31"},
      {R"({"objects":[{"layer":"Walkers"}]})", "objects[0].layer: expected a layer number from 0 to 31"},
  };
  for (const auto& b : bad) {
    std::string err = SceneError(b.text);
    EXPECT_NE(err.find(b.message), std::string::npos) << "got: " << err;
  }
}

// Gives each test a config folder of its own and a database that reads from it. The inherited
// engine is built before SetUp runs, so it never sees this config; the tests build a second engine
// to have it read.
class PhysicsConfigTest : public CollisionLayerTest {
 protected:
  void SetUp() override {
    CollisionLayerTest::SetUp();
    // The process id keeps test processes running at the same time from sharing, or deleting, each
    // other's folder.
    root = std::filesystem::temp_directory_path() / ("hk-physics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "configs");
    db.AddRoot(root.string());
    AssetDatabase::SetCurrent(&db);
  }
  void TearDown() override {
    // The current database is a plain pointer to a member of this fixture, so it is cleared before
    // the fixture goes away.
    AssetDatabase::SetCurrent(nullptr);
    std::filesystem::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // builds its engine.
  void Write(const std::string& text) { std::ofstream(root / "configs/physics.json") << text; }
  std::filesystem::path root;
  AssetDatabase db;
};

TEST_F(PhysicsConfigTest, TheWorldTakesTheShippedFormOfTheConfig) {
  Write(R"({"type":"PhysicsConfig","layerNames":["Default","Walkers"],"ignoreLayerPairs":[[1,1]],
            "gravity":[0,-20,0],"friction":0.1})");
  Engine e{1.0f / 60.0f, 3};
  PhysicsWorld& world = PhysicsWorld::Current();
  EXPECT_FALSE(world.LayersMeet(1, 1));
  EXPECT_TRUE(world.LayersMeet(0, 1));
  EXPECT_TRUE(world.LayersMeet(2, 2));
  EXPECT_EQ(world.gravity, Vector3(0, -20, 0));
  EXPECT_FLOAT_EQ(world.friction, 0.1f);
  // A layer's number is its position in layerNames, so "Walkers", listed second, is 1.
  EXPECT_EQ(dynamic_cast<PhysicsConfig&>(db.Load("configs/physics")).LayerOf("Walkers"), 1);
}

TEST_F(PhysicsConfigTest, ABrokenConfigIsNamedAndEverythingStillMeets) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"type":"PhysicsConfig","ignoreLayerPairs":[[1,40]]})",
       "configs/physics.json: ignoreLayerPairs[0][1]: expected a layer number from 0 to 31"},
      {R"({"type":"PhysicsConfig","ignoreLayerPairs":[[1]]})", "ignoreLayerPairs[0]: expected a list of 2"},
      {R"({"type":"PhysicsConfig","friction":"x"})", "friction: expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.text);
    // A new database per case starts with nothing loaded, so the file just written is read rather
    // than a config from an earlier case.
    AssetDatabase fresh;
    fresh.AddRoot(root.string());
    AssetDatabase::SetCurrent(&fresh);
    std::vector<std::string> errors;
    // Set before the engine is built, since the config problem is reported during that
    // construction. The sink refers to the local errors vector, so it is removed before the checks
    // below, which can leave the function early.
    Debug::SetSink([&](Debug::Level l, const std::string& m) {
      if (l == Debug::Level::Error) errors.push_back(m);
    });
    Engine e{1.0f / 60.0f, 3};
    EXPECT_TRUE(PhysicsWorld::Current().LayersMeet(1, 1));
    Debug::SetSink(nullptr);
    // A broken config yields exactly one error and does not stop the engine from starting; layer 1
    // still meets itself.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    // The fresh database ends with this pass of the loop, so the current pointer must go back to
    // the fixture's one first.
    AssetDatabase::SetCurrent(&db);
  }
}

}  // namespace
