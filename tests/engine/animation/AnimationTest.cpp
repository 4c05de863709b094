/*
 * Checks Animator parameters and triggers, blend shape weights, and how particle effects play,
 * stop and finish, on an engine that the tests step by hand. The fixture creates objects in the
 * active scene, advances time in fixed frames and collects whatever is logged above Info, so a
 * test can assert both state and warnings. The last test reaches such components through scene
 * text and the type registry instead of direct calls. The frame counts in the particle tests
 * depend on the fixture's time step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/AllModules.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/content/Codec.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "support/FaultSwitch.h"
#include "support/SceneText.h"

using namespace engine;

namespace {

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    Debug::SetConsole(false);
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed;
    // TearDown does that while warnings still exists.
    Debug::SetSink([this](Debug::Level l, const std::string& m) {
      if (l != Debug::Level::Info) warnings.push_back(m);
    });
  }
  void TearDown() override { Debug::SetSink(nullptr); }
  GameObject& Make(const std::string& name, Transform* parent = nullptr) {
    return engine.activeScene().CreateObject(name, parent);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  // The first argument is the seconds each frame advances: Frames(5) moves a playing effect to
  // 0.5.
  Engine engine{0.1f, 1};
  std::vector<std::string> warnings;  // warnings and errors
};

TEST_F(AnimationTest, AnimatorKeepsParametersAndALogOfFiredTriggers) {
  auto& a = Make("Enemy").AddComponent<Animator>();
  a.SetBool("isRunning", true);
  a.SetFloat("slowMultiplier", 0.5f);
  a.SetTrigger("attack");
  a.SetTrigger("attack");
  a.SetTrigger("explode");
  EXPECT_TRUE(a.GetBool("isRunning"));
  // With no parameters declared, a name that was never set reads as false or 0 and logs nothing,
  // as the empty warnings at the end confirm.
  EXPECT_FALSE(a.GetBool("never"));
  EXPECT_EQ(a.GetFloat("slowMultiplier"), 0.5f);
  EXPECT_EQ(a.GetFloat("never"), 0.0f);
  EXPECT_EQ(a.firedTriggers(), (std::vector<std::string>{"attack", "attack", "explode"}));

  // A set trigger waits for the pose code to consume it; a reset one is gone, but stays logged.
  EXPECT_TRUE(a.IsTriggerSet("attack"));
  EXPECT_TRUE(a.ConsumeTrigger("attack"));
  // A trigger is a flag, not a counter: attack was set twice, yet one consume uses it up. The log
  // still holds both firings.
  EXPECT_FALSE(a.ConsumeTrigger("attack"));
  a.ResetTrigger("explode");
  EXPECT_FALSE(a.IsTriggerSet("explode"));
  EXPECT_EQ(a.firedTriggers().size(), 3u);

  // Overfills the log to show that its size is capped and the newest entry is kept: the loop's
  // last index is the limit plus 4, and that name must be at the back.
  for (size_t i = 0; i < Animator::kTriggerLogLimit + 5; ++i) a.SetTrigger("t" + std::to_string(i));
  EXPECT_EQ(a.firedTriggers().size(), Animator::kTriggerLogLimit);
  EXPECT_EQ(a.firedTriggers().back(), "t" + std::to_string(Animator::kTriggerLogLimit + 4));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AnimationTest, DeclaredParametersGiveDefaultsAndCatchMisspelledNames) {
  auto& a = Make("Archer").AddComponent<Animator>();
  a.parameters = {{"idle", AnimatorParameterType::Bool, true, 0},
                  {"attackSpeed", AnimatorParameterType::Float, false, 1.5f},
                  {"attack", AnimatorParameterType::Trigger, false, 0}};
  EXPECT_TRUE(a.GetBool("idle"));
  EXPECT_EQ(a.GetFloat("attackSpeed"), 1.5f);
  a.SetBool("idle", false);
  EXPECT_FALSE(a.GetBool("idle"));

  // Once parameters are declared, a wrong name or type is refused and logged. The two bad sets
  // here give the first two warnings, and reading attack as a Bool below gives the third.
  a.SetTrigger("atack");
  a.SetBool("attack", true);
  EXPECT_TRUE(a.firedTriggers().empty());
  EXPECT_FALSE(a.GetBool("attack"));
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "Animator on 'Archer': set Trigger parameter \"atack\", which is not declared");
  EXPECT_EQ(warnings[1], "Animator on 'Archer': set Bool parameter \"attack\", which is a Trigger");
}

TEST_F(AnimationTest, BlendShapeWeightsByIndex) {
  auto& bow = Make("Bow").AddComponent<SkinnedMeshRenderer>();
  bow.blendShapeWeights = {0, 0};
  bow.SetBlendShapeWeight(0, 100);
  EXPECT_EQ(bow.GetBlendShapeWeight(0), 100.0f);
  EXPECT_EQ(bow.GetBlendShapeWeight(1), 0.0f);
  // A wrong index is a programmer error: fatal here, and in a release game logged and then
  // thrown, as there is no weight to hand back.
  EXPECT_DEATH_IF_SUPPORTED(bow.SetBlendShapeWeight(2, 1), "blend shape index out of range");
  AssertsLog asserts;
  // The death check above must come before AssertsLog, because while that object lives the same
  // bad index throws instead of ending the process. The weights compared at the end show that the
  // refused write changed nothing.
  EXPECT_THROW(bow.SetBlendShapeWeight(2, 1), std::out_of_range);
  EXPECT_THROW(bow.GetBlendShapeWeight(-1), std::out_of_range);
  EXPECT_EQ(bow.blendShapeWeights, (std::vector<float>{100, 0}));
}

TEST_F(AnimationTest, ParticleSystemsPlayStopAndClear) {
  GameObject& fx = Make("IcePrison");
  auto& ps = fx.AddComponent<ParticleSystem>();
  auto& spark = Make("Spark", &fx.transform()).AddComponent<ParticleSystem>();
  ps.startLifetime = 1;
  EXPECT_TRUE(ps.isPlaying());  // played on awake
  Frames(5);
  EXPECT_NEAR(ps.time(), 0.5f, 1e-5f);

  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(spark.isPlaying());  // children follow by default
  EXPECT_TRUE(ps.IsAlive());        // its particles die out over their lifetime
  // Eleven frames are 1.1 seconds, just past the 1 second lifetime of the particles left when
  // emission stopped.
  Frames(11);
  EXPECT_FALSE(ps.IsAlive());

  // The slow's restart: new lifetime, clear if playing, play.
  ps.Play(false);
  Frames(2);
  ps.startLifetime = 3;
  ps.Clear();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_NEAR(ps.clearedAt(), 0.2f, 1e-5f);
  // Play on an effect that is already playing restarts it: time goes from 0.2 back to 0 and the
  // clear mark is reset. It is the third play counted, after the one on awake and Play(false).
  ps.Play();
  EXPECT_EQ(ps.time(), 0.0f);
  EXPECT_EQ(ps.clearedAt(), 0.0f);
  EXPECT_TRUE(spark.isPlaying());
  EXPECT_EQ(ps.playCount(), 3);

  // Clear after Stop removes the remaining particles at once, with no wait for the 3 second
  // lifetime.
  ps.Stop();
  ps.Clear();
  EXPECT_FALSE(ps.IsAlive());
  // Deactivating ends the effect at once.
  ps.Play();
  fx.SetActive(false);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(AnimationTest, OneShotEffectsFinishAndRunTheirStopAction) {
  GameObject& fx = Make("Splat");
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 0.5f;
  ps.startLifetime = 0.3f;
  ps.stopAction = ParticleStopAction::Destroy;
  Ref<GameObject> ref(fx);
  // Emission lasts 0.5 seconds and the last particles another 0.3, so the effect ends at 0.8.
  // After 5 frames it has stopped emitting but still plays, after 7 the object exists, and the 8th
  // destroys it. From then on only ref may be used, as fx and ps dangle.
  Frames(5);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  Frames(2);
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);

  auto& quiet = Make("Quiet").AddComponent<ParticleSystem>();
  EXPECT_TRUE(quiet.isPlaying());
  // Changing the flag does not stop an effect that is already playing. It is read again on
  // activation, hence the switch off and on.
  quiet.playOnAwake = false;
  quiet.gameObject().SetActive(false);
  quiet.gameObject().SetActive(true);
  EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AnimationTest, AnimationAndEffectDataAreAuthoredInScenes) {
  engine.SetActiveScene(SceneFromText(R"({"objects":[
    {"name":"Archer","components":[
      {"type":"Animator","speed":2,"parameters":[{"name":"prepare","type":"Trigger"},
                                                 {"name":"slowMultiplier","type":"Float","defaultFloat":1}]},
      {"type":"SkinnedMeshRenderer","blendShapeWeights":[100]},
      {"type":"ParticleSystem","playOnAwake":false,"looping":false,"duration":1,"startLifetime":0.5,
       "startColor":"#88CCFF","startSize":0.2,"rateOverTime":30,"burstCount":5,"stopAction":"Disable"},
      {"type":"Light","lightType":"Spot","intensity":2.5,"color":[1,0.9,0.8],"spotAngle":45}]}]})"));
  GameObject& go = *engine.activeScene().Find("Archer");
  auto* a = go.GetComponent<Animator>();
  EXPECT_EQ(a->speed, 2.0f);
  EXPECT_EQ(a->GetFloat("slowMultiplier"), 1.0f);
  // Calls the method by name with its argument as JSON, without a direct call to the component.
  Registry::Get().InvokeMethod(*a, "SetTrigger", "prepare");
  EXPECT_EQ(a->firedTriggers(), std::vector<std::string>{"prepare"});
  WriteContext w;
  // The dump lists slowMultiplier with its declared default although nothing set it, and prepare
  // as a fired trigger.
  Json dump = WriteFields(*Registry::Get().Of<Animator>(), a, w);
  EXPECT_EQ(dump["parameterValues"].dump(),
            R"({"bools":{},"floats":{"slowMultiplier":1.0},"triggers":["prepare"]})");
  EXPECT_EQ(go.GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0), 100.0f);
  auto* ps = go.GetComponent<ParticleSystem>();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->burstCount, 5);
  EXPECT_EQ(ps->stopAction, ParticleStopAction::Disable);
  Registry::Get().InvokeMethod(*ps, "Play", nullptr);
  EXPECT_TRUE(ps->isPlaying());
  auto* light = go.GetComponent<Light>();
  EXPECT_EQ(light->lightType, LightType::Spot);
  EXPECT_EQ(light->intensity, 2.5f);
  EXPECT_EQ(light->spotAngle, 45.0f);

  // Int is not a parameter type, so loading must fail with a message that gives the path to the
  // bad field and the accepted names.
  std::string err = SceneError(R"({"objects":[{"components":[{"type":"Animator",
      "parameters":[{"name":"x","type":"Int"}]}]}]})");
  EXPECT_NE(err.find("objects[0].components[0].parameters[0].type: expected one of Bool, Float, Trigger"),
            std::string::npos)
      << err;
}

}  // namespace
