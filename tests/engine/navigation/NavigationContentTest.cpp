/*
 * Loads navigation components from scene JSON and checks both what was parsed and how agents then
 * move over it. Scene text goes through Load into a scene that becomes active only when it
 * produced no problems; the tests then look objects up by name and read their components. The
 * first test drives an agent against obstacles and across joined polygons, the second writes
 * polygons back to JSON and clones them, and the third matches load problems against the expected
 * path and message.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AllModules.h"
#include "engine/content/Codec.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavPolygon.h"
#include "engine/navigation/NavigationWorld.h"
#include "support/SceneText.h"

using namespace engine;

namespace {

class NavigationContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsole(false);
    RegisterEngineTypes();
  }
  // Returns the load problems one per line, or an empty string on success. The scene is made
  // active only on success, so after a failed load the engine keeps the scene it had and the
  // partly built one is dropped when this returns.
  std::string Load(const std::string& text) {
    auto scene = std::make_unique<Scene>("T");
    std::string all;
    for (auto& e : BuildSceneObjects(Json::parse(text), *scene, "scenes/T.json")) all += e + "\n";
    if (all.empty()) engine.SetActiveScene(std::move(scene));
    return all;
  }
  Engine engine{1.0f / 60.0f, 2};
};

TEST_F(NavigationContentTest, AuthoredMeshObstaclesAndAgentLoadAndWork) {
  ASSERT_EQ(Load(R"([
    {"name":"Ground","components":[{"type":"NavMesh","height":0.5,
      "polygons":[
        [[-10,-10],[10,-10],[10,10],[-10,10]],
        {"points":[[10,-2],[10,2],[20,2],[20,-2]],"height":0.5},
        [[20,0.5,-2],[30,2.5,-2],[30,2.5,2],[20,0.5,2]]],
      "obstacles":[{"shape":"Cylinder","center":[0,0,5],"radius":1,"height":2},
                   {"shape":"Box","center":[-5,0,0],"size":[1,2,6],"rotation":[0,90,0]}]}]},
    {"name":"Rock","transform":{"position":[5,0,-5]},"components":[
      {"type":"NavMeshObstacle","shape":"Box","center":[0,1,0],"size":[2,2,2]}]},
    {"name":"Hero","transform":{"position":[0,0,0]},"components":[
      {"type":"NavMeshAgent","radius":0.25,"height":1.8,"baseOffset":0.1}]}])"),
            "");
  Scene& s = engine.activeScene();
  auto* mesh = s.Find("Ground")->GetComponent<NavMesh>();
  ASSERT_EQ(mesh->polygons.size(), 3u);
  // Corners given as [x, z] make a flat polygon. The first one names no height of its own, so it
  // lies at the mesh's 0.5; corners given as [x, y, z], as in the ramp, carry their own height and
  // are not flat.
  EXPECT_TRUE(mesh->polygons[0].flat);
  EXPECT_FALSE(mesh->polygons[0].height.has_value());
  EXPECT_FLOAT_EQ(*mesh->polygons[1].height, 0.5f);
  EXPECT_FALSE(mesh->polygons[2].flat);
  EXPECT_EQ(mesh->polygons[2].points[1], Vector3(30, 2.5f, -2));
  ASSERT_EQ(mesh->obstacles.size(), 2u);
  EXPECT_EQ(mesh->obstacles[0].shape, NavMeshObstacleShape::Cylinder);
  auto* rock = s.Find("Rock")->GetComponent<NavMeshObstacle>();
  EXPECT_EQ(rock->size, Vector3(2, 2, 2));
  auto* hero = s.Find("Hero")->GetComponent<NavMeshAgent>();
  EXPECT_FLOAT_EQ(hero->radius, 0.25f);
  EXPECT_FLOAT_EQ(hero->height, 1.8f);

  // The cylinder's near side is at z = 5 - 1 = 4, and the agent's centre stops its own radius
  // short of that, at 4 - 0.25 = 3.75. Its y is the ground height 0.5 plus the baseOffset 0.1.
  hero->Move({0, 0, 10});  // the fixed cylinder at z = 5 is in the way
  EXPECT_NEAR(hero->transform().position().z, 3.75f, 2e-3f);
  EXPECT_NEAR(hero->transform().position().y, 0.6f, 1e-4f);
  hero->Warp({0, 0, 0});  // the box turned 90 degrees lies along x, from -8 to -2
  // The size is 1 in x and 6 in z, so a quarter turn makes the half extent along x 3 and puts the
  // near face at -5 + 3 = -2. Adding the agent radius gives -1.75.
  hero->Move({-10, 0, 0});
  EXPECT_NEAR(hero->transform().position().x, -1.75f, 2e-3f);  // unturned it would be -4.25
  hero->Warp({5, 0, 0});
  // The rock is centred at z = -5 with a half size of 1, so the face towards the agent is at -4
  // and the agent stops at -4 + 0.25.
  hero->Move({0, 0, -10});
  EXPECT_NEAR(hero->transform().position().z, -3.75f, 2e-3f);  // the rock's north face
  hero->Warp({0, 0, 0});
  // The three polygons meet at x = 10 and x = 20, which lets one move cross them all. The mesh
  // ends at x = 30, so the agent stops at 29.75. The ramp climbs 2 over 10, so 0.25 before its end
  // it is 0.05 below 2.5; the baseOffset is added on top.
  hero->Move({30, 0, 0});  // along the bridge and up the ramp to its far end
  EXPECT_NEAR(hero->transform().position().x, 29.75f, 2e-3f);
  EXPECT_NEAR(hero->transform().position().y, 2.5f - 0.05f + 0.1f, 1e-3f);
}

TEST_F(NavigationContentTest, PolygonFormsRoundTripThroughTheStateDump) {
  ASSERT_EQ(Load(R"([{"name":"G","components":[{"type":"NavMesh",
      "polygons":[[[0,0],[1,0],[0,1]],{"points":[[0,0],[1,0],[0,1]],"height":2},[[0,0,0],[1,1,0],[0,0,1]]]}]}])"),
            "");
  auto* mesh = engine.activeScene().Find("G")->GetComponent<NavMesh>();
  WriteContext w;
  // Each polygon is written in the form it was read in: a bare corner list, an object with a
  // height, or 3D corners. Whole numbers come back as floats.
  Json j = Codec<std::vector<NavPolygon>>::Write(mesh->polygons, w);
  EXPECT_EQ(JsonText::Compact(j),
            R"([[[0.0,0.0],[1.0,0.0],[0.0,1.0]],{"points":[[0.0,0.0],[1.0,0.0],[0.0,1.0]],"height":2.0},)"
            R"([[0.0,0.0,0.0],[1.0,1.0,0.0],[0.0,0.0,1.0]]])");
  // A clone keeps the polygons.
  GameObject& copy = Instantiate(mesh->gameObject());
  EXPECT_EQ(copy.GetComponent<NavMesh>()->polygons.size(), 3u);
}

TEST_F(NavigationContentTest, BadPolygonsAndObstaclesAreReportedWithTheirPath) {
  struct Case {
    const char* components;
    const char* message;
  } cases[] = {
      {R"({"type":"NavMesh","polygons":[[[0,0],[1,0]]]})",
       "components[0].polygons[0]: a walkable polygon needs at least three corners"},
      {R"({"type":"NavMesh","polygons":[[[0,0],[4,0],[1,1],[0,4]]]})",
       "components[0].polygons[0]: a walkable polygon must be convex"},
      {R"({"type":"NavMesh","polygons":[[[0,0],[1,0],[0,1,2]]]})",
       "components[0].polygons[0][2]: corners of one polygon must all be [x, z] or all be [x, y, z]"},
      {R"({"type":"NavMesh","polygons":[[[0,0],[1,0],["a",1]]]})",
       "components[0].polygons[0][2]: expected a corner [x, z] or [x, y, z]"},
      {R"({"type":"NavMesh","polygons":[{"points":[[0,0],[1,0],[0,1]],"hight":1}]})",
       "components[0].polygons[0].hight: unknown polygon key \"hight\""},
      {R"({"type":"NavMesh","polygons":[[[0,0],[2,0],[4,0]]]})", "must have an area"},
      {R"({"type":"NavMesh","obstacles":[{"shape":"Sphere"}]})",
       "components[0].obstacles[0].shape: expected one of Box, Cylinder"},
      {R"({"type":"NavMeshObstacle","radius":"wide"})", "components[0].radius: expected a number"},
      {R"({"type":"NavMeshAgent","speed":3})", "unknown field \"speed\" of NavMeshAgent"},
  };
  // Each fragment becomes the only component of a single unnamed object. Messages are matched as
  // substrings, so a case may give just the part of the text it cares about.
  for (const auto& c : cases) {
    std::string err = Load(std::string(R"([{"components":[)") + c.components + "]}]");
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err << "\nwant: " << c.message;
  }
}

}  // namespace
