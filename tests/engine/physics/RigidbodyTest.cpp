/*
 * Checks how bodies fall, rest, slide, take forces and pass through triggers, and how a collider
 * finds the body it moves with. Small helpers place a slab, balls and crates in the fixture's
 * engine; tests that go through a table build a fresh engine for each row instead. Expected
 * heights follow from the shapes: a resting centre lies its own radius or half height above the
 * surface below it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

class EnterCounter : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

class RigidbodyTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetConsole(false); }

  // A static slab whose top face is at y = 0.
  GameObject& Ground(Vector3 size = {20, 1, 20}, float tiltDegrees = 0.0f) {
    GameObject& g = engine.activeScene().CreateObject("Ground");
    // The centre sits half the height below zero, for example at -0.5 for a slab 1 high, which
    // puts the untilted top face at 0.
    g.transform().SetPosition({0, -size.y * 0.5f, 0});
    g.transform().SetEulerAngles({0, 0, tiltDegrees});
    g.AddComponent<BoxCollider>().SetSize(size);
    return g;
  }
  Rigidbody& Ball(Vector3 pos, float radius = 0.5f) {
    GameObject& go = engine.activeScene().CreateObject("Ball");
    go.transform().SetPosition(pos);
    go.AddComponent<SphereCollider>().SetRadius(radius);
    return go.AddComponent<Rigidbody>();
  }
  Rigidbody& Crate(Vector3 pos, Vector3 size) {
    GameObject& go = engine.activeScene().CreateObject("Crate");
    go.transform().SetPosition(pos);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go.AddComponent<Rigidbody>();
  }

  Engine engine{1.0f / 60.0f, 3};
};

TEST_F(RigidbodyTest, BodiesFallAndComeToRestOnABox) {
  // The sphere has radius 0.5 and the box is 0.5 high, so their centres come to rest at 0.5 and
  // 0.25.
  struct Case {
    const char* name;
    bool sphere;
    float restHeight;  // of the object's centre
  } cases[] = {{"sphere", true, 0.5f}, {"box", false, 0.25f}};
  for (const auto& c : cases) {
    Engine e{1.0f / 60.0f, 1};
    GameObject& ground = e.activeScene().CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    GameObject& go = e.activeScene().CreateObject("Body");
    go.transform().SetPosition({1, 5, -2});
    if (c.sphere)
      go.AddComponent<SphereCollider>().SetRadius(0.5f);
    else
      go.AddComponent<BoxCollider>().SetSize({2, 0.5f, 1});
    auto& rb = go.AddComponent<Rigidbody>();

    e.Frame();
    EXPECT_LT(go.transform().position().y, 5.0f) << c.name;
    // One step of gravity adds 9.81 / 60, about 0.16, to the downward speed, and the position has
    // already moved within the same frame.
    EXPECT_NEAR(rb.velocity.y, -9.81f / 60.0f, 1e-4f) << c.name;
    e.RunFor(3.0);
    Vector3 p = go.transform().position();
    EXPECT_NEAR(p.y, c.restHeight, 2e-3f) << c.name;
    EXPECT_NEAR(p.x, 1.0f, 1e-4f) << c.name;
    EXPECT_NEAR(p.z, -2.0f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(rb.velocity), 0.0f, 1e-3f) << c.name;
    e.RunFor(1.0);  // and it stays there
    EXPECT_NEAR(go.transform().position().y, c.restHeight, 2e-3f) << c.name;
  }
}

TEST_F(RigidbodyTest, FastBodyDoesNotTunnelThroughAThinSlab) {
  Ground({20, 0.05f, 20});
  Rigidbody& rb = Ball({0, 3, 0}, 0.2f);
  // Judged only by its position after each step, the ball would go from y = 3 to about -7 and
  // never touch the slab, so the movement in between has to be tested.
  rb.velocity = {0, -600, 0};  // 10 units per frame, 200 times the slab's thickness
  engine.RunFor(0.5);
  EXPECT_NEAR(rb.transform().position().y, 0.2f, 2e-3f);
}

TEST_F(RigidbodyTest, SlidingBodyIsStoppedByFriction) {
  Ground();
  // Half the crate's height is 0.5, so it starts in contact and friction acts from the beginning.
  Rigidbody& rb = Crate({0, 0.5f, 0}, {1, 1, 1});
  rb.velocity = {3, 0, 0};
  engine.RunFor(2.0);
  float x = rb.transform().position().x;
  EXPECT_GT(x, 0.3f);
  EXPECT_NEAR(glm::length(rb.velocity), 0.0f, 1e-3f);
  engine.RunFor(1.0);
  // Compared almost exactly, so that a slow creep after stopping would fail.
  EXPECT_FLOAT_EQ(rb.transform().position().x, x);
}

TEST_F(RigidbodyTest, AddForceModesAndSwitches) {
  // With mass 2, the push of 4 becomes a speed of 4 as a velocity change, 4 / 2 = 2 as an impulse,
  // 4 / 2 / 60 = 0.033 as a force and 4 / 60 = 0.067 as an acceleration.
  struct Case {
    const char* name;
    ForceMode mode;
    float mass;
    bool kinematic;
    float wantVx;  // velocity after AddForce({4,0,0}) and one frame without gravity
  } cases[] = {
      {"velocity change ignores mass", ForceMode::VelocityChange, 2.0f, false, 4.0f},
      {"impulse divides by mass", ForceMode::Impulse, 2.0f, false, 2.0f},
      {"force acts over one step", ForceMode::Force, 2.0f, false, 2.0f / 60.0f},
      {"acceleration over one step", ForceMode::Acceleration, 2.0f, false, 4.0f / 60.0f},
      {"kinematic ignores forces", ForceMode::VelocityChange, 1.0f, true, 0.0f},
  };
  for (const auto& c : cases) {
    Engine e{1.0f / 60.0f, 1};
    GameObject& go = e.activeScene().CreateObject("Body");
    auto& rb = go.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.mass = c.mass;
    rb.isKinematic = c.kinematic;
    rb.AddForce({4, 0, 0}, c.mode);
    e.Frame();
    EXPECT_NEAR(rb.velocity.x, c.wantVx, 1e-5f) << c.name;
    // The position after one frame already reflects the new velocity, so the velocity must be
    // updated before the body is moved.
    EXPECT_NEAR(go.transform().position().x, c.kinematic ? 0.0f : c.wantVx / 60.0f, 1e-5f) << c.name;
  }
}

TEST_F(RigidbodyTest, KinematicBodiesStayPutAndStillBlockDynamicOnes) {
  GameObject& platform = engine.activeScene().CreateObject("Platform");
  platform.AddComponent<BoxCollider>().SetSize({4, 1, 4});
  auto& prb = platform.AddComponent<Rigidbody>();
  prb.isKinematic = true;
  // A speed of 5 would lift a moving body by 10 in two seconds. The platform must ignore it and
  // still carry the ball, whose centre rests at 0.5 + 0.5 = 1.
  prb.velocity = {0, 5, 0};
  Rigidbody& ball = Ball({0, 3, 0});
  engine.RunFor(2.0);
  EXPECT_EQ(platform.transform().position(), Vector3(0.0f));
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 2e-3f);
}

TEST_F(RigidbodyTest, TriggersDoNotStopBodiesButReportThem) {
  GameObject& zone = engine.activeScene().CreateObject("Zone");
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetSize({4, 1, 4});
  box.SetIsTrigger(true);
  Rigidbody& ball = Ball({0, 3, 0});
  auto& counter = ball.gameObject().AddComponent<EnterCounter>();
  // One second of free fall takes the ball from 3 to about -1.9, right through the zone between
  // -0.5 and 0.5. The counter sits on the ball, so the falling side must receive the event.
  engine.RunFor(1.0);
  EXPECT_LT(ball.transform().position().y, -1.0f);
  EXPECT_EQ(counter.enters, 1);
}

TEST_F(RigidbodyTest, DisabledBodyDoesNotMove) {
  Rigidbody& ball = Ball({0, 3, 0});
  ball.SetEnabled(false);
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(ball.transform().position().y, 3.0f);
  // Disabling takes the body out of the world's count, and enabling it must bring the fall back
  // within one frame.
  EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 0u);
  ball.SetEnabled(true);
  engine.Frame();
  EXPECT_LT(ball.transform().position().y, 3.0f);
}

}  // namespace

namespace {

// The body a collider moves with is kept between steps; every change of parents or components
// must show, and so must its effect on pairing (two colliders on one body never pair).
TEST_F(RigidbodyTest, AttachedBodyFollowsParentsAndComponents) {
  GameObject& carrier = engine.activeScene().CreateObject("Carrier");
  GameObject& other = engine.activeScene().CreateObject("Other");
  GameObject& child = engine.activeScene().CreateObject("Child");
  auto& zone = carrier.AddComponent<SphereCollider>();
  zone.SetIsTrigger(true);
  auto& part = child.AddComponent<SphereCollider>();
  child.AddComponent<EnterCounter>();
  carrier.transform().SetPosition({0, 10, 0});
  child.transform().SetPosition({0, 10, 0});
  EXPECT_EQ(part.attachedRigidbody(), nullptr);

  Rigidbody& body = carrier.AddComponent<Rigidbody>();
  // Kinematic, so the carrier does not fall away and the two spheres keep overlapping.
  body.isKinematic = true;
  EXPECT_EQ(zone.attachedRigidbody(), &body);
  EXPECT_EQ(part.attachedRigidbody(), nullptr);
  child.transform().SetParent(&carrier.transform());
  EXPECT_EQ(part.attachedRigidbody(), &body);
  engine.Frame();
  EXPECT_EQ(child.GetComponent<EnterCounter>()->enters, 0);  // one body: no pair

  child.transform().SetParent(&other.transform());
  EXPECT_EQ(part.attachedRigidbody(), nullptr);
  // The child now hangs under an object without a body, so the zone and the part no longer share
  // one and the same overlap has to pair.
  engine.Frame();
  EXPECT_EQ(child.GetComponent<EnterCounter>()->enters, 1);

  Rigidbody& second = other.AddComponent<Rigidbody>();
  EXPECT_EQ(part.attachedRigidbody(), &second);
  // The result must show at once here, with no frame in between; the plain Destroy below is given
  // a frame before its check.
  DestroyImmediate(second);
  EXPECT_EQ(part.attachedRigidbody(), nullptr);
  Destroy(body);
  engine.Frame();
  EXPECT_EQ(zone.attachedRigidbody(), nullptr);
}

}  // namespace
