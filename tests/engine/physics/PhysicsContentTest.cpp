/*
 * Loads colliders and rigid bodies from scene JSON and checks their fields, their place in the
 * physics world and the events they cause. Load builds a scene and activates it only when there
 * were no problems; the tests then inspect components by object name or run the engine. A small
 * component bound to the same loader records which objects entered its trigger and shows that
 * references to colliders resolve. Cloning and the wording of load errors are covered as well.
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
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/SceneText.h"

using namespace engine;

namespace {

// Records the names of objects that enter the trigger on its own object. Only zone is bound, so
// scene text can set that field but not seen.
class Watcher : public Component {
 public:
  Ref<Collider> zone;
  std::vector<std::string> seen;
  void OnTriggerEnter(Collider& other) override { seen.push_back(other.gameObject().name()); }
  static void Bind(Binder<Watcher>& b) { b.Field("zone", &Watcher::zone); }
};

class PhysicsContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsole(false);
    RegisterEngineTypes();
    // Has to happen before a scene is loaded, because a component type that is not registered is
    // reported as a load problem.
    Registry::Get().Register<Watcher>();
  }
  // Builds the objects of a scene text; returns the load problems, one per line.
  std::string Load(const std::string& text) {
    auto scene = std::make_unique<Scene>("T");
    std::string all;
    for (auto& e : BuildSceneObjects(Json::parse(text), *scene, "scenes/T.json")) all += e + "\n";
    // A scene with problems is discarded and the engine keeps its current one, so a test must not
    // look for objects after a failed load.
    if (all.empty()) engine.SetActiveScene(std::move(scene));
    return all;
  }
  Engine engine{1.0f / 60.0f, 2};
};

TEST_F(PhysicsContentTest, AuthoredCollidersAndBodiesLoadAndWork) {
  ASSERT_EQ(Load(R"([
    {"id":"zone","name":"Zone","components":[
       {"type":"BoxCollider","isTrigger":true,"center":[0,1,0],"size":[4,2,4]},
       {"type":"Watcher","zone":"#zone:Collider"}]},
    {"name":"Ball","transform":{"position":[0,6,0]},"components":[
       {"type":"SphereCollider","radius":0.25},
       {"type":"Rigidbody","mass":2,"drag":0.5,"useGravity":true,"isKinematic":false,"velocity":[1,0,0]}]},
    {"name":"Off","components":[{"type":"SphereCollider","enabled":false}]}])"),
            "");
  Scene& s = engine.activeScene();
  auto* box = s.Find("Zone")->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->center(), Vector3(0, 1, 0));
  EXPECT_EQ(box->size(), Vector3(4, 2, 4));
  // The reference asks for a Collider, the base type, and must resolve to the BoxCollider on the
  // same object.
  EXPECT_EQ(s.Find("Zone")->GetComponent<Watcher>()->zone.get(), box);
  auto* rb = s.Find("Ball")->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 2.0f);
  EXPECT_FLOAT_EQ(rb->drag, 0.5f);
  EXPECT_EQ(rb->velocity, Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(s.Find("Ball")->GetComponent<SphereCollider>()->radius(), 0.25f);
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 2u);  // the disabled one stays out

  // The zone spans y from 0 to 2 and x from -2 to 2. The ball falls from y = 6 while drifting
  // along x at no more than 1 per second, so in 1.5 seconds it moves less than 1.5 sideways and
  // still drops into the zone. One name in the list also means that the enter event came once.
  engine.RunFor(1.5);
  EXPECT_EQ(s.Find("Zone")->GetComponent<Watcher>()->seen, std::vector<std::string>{"Ball"});
}

TEST_F(PhysicsContentTest, ClonesCarryTheFieldsAndJoinTheWorld) {
  ASSERT_EQ(Load(R"([{"name":"Proto","active":false,"components":[
      {"type":"SphereCollider","isTrigger":true,"radius":2},{"type":"Rigidbody","isKinematic":true}]}])"),
            "");
  GameObject& proto = *engine.activeScene().Find("Proto");
  // An inactive object's collider is not in the world. The copy is switched on explicitly below,
  // and only then does the count rise to 1.
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 0u);
  GameObject& copy = Instantiate(proto, Vector3{3, 0, 0}, Quat::identity);
  copy.SetActive(true);
  auto* c = copy.GetComponent<SphereCollider>();
  EXPECT_TRUE(c->isTrigger());
  EXPECT_FLOAT_EQ(c->radius(), 2.0f);
  EXPECT_TRUE(copy.GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 1u);
  // The copy's collider must attach to the copy's own body, not to the one on the prototype.
  EXPECT_EQ(c->attachedRigidbody(), copy.GetComponent<Rigidbody>());
}

TEST_F(PhysicsContentTest, BadFieldsAreReportedWithTheirPath) {
  // A wrong type is refused rather than converted, so 1 is not taken as true. Collider can be the
  // target of a reference, as in the first test, but cannot be created as a component itself.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"([{"components":[{"type":"SphereCollider","radius":"big"}]}])",
       "scenes/T.json: objects[0].components[0].radius: expected a number"},
      {R"([{"components":[{"type":"BoxCollider","size":[1,2]}]}])",
       "scenes/T.json: objects[0].components[0].size: expected a 3D vector"},
      {R"([{"components":[{"type":"Rigidbody","isKinematic":1}]}])",
       "scenes/T.json: objects[0].components[0].isKinematic: expected true or false"},
      {R"([{"components":[{"type":"SphereCollider","radious":1}]}])",
       "unknown field \"radious\" of SphereCollider"},
      {R"([{"components":[{"type":"Collider"}]}])", "unknown component type \"Collider\""},
  };
  for (const auto& c : cases) {
    std::string err = Load(c.text);
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err << "\nwant: " << c.message;
  }
}

}  // namespace
