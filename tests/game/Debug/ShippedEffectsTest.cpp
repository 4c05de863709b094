// The one-shot effects as shipped: each is made where something happens (a hit, an enemy's end,
// an opened zone) and must clear itself away once its particles are over, never while some are
// still in the air, so a long session does not pile up spent effects.
#include <algorithm>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "support/GameFixture.h"

namespace {

class ShippedEffectsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    engine::AssetDatabase::SetCurrent(&db);
    engine.SetSceneLoader([](const std::string& name) { return std::make_unique<engine::Scene>(name); });
    engine.LoadSceneNow("Effects");
  }
  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << errors.front();
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  engine::GameObject& Make(const std::string& name) {
    auto& tpl = dynamic_cast<engine::Template&>(db.Load("templates/" + name));
    return engine::Instantiate(tpl, engine::Vector3{0.0f}, engine::Quat::identity);
  }

  engine::AssetDatabase db;
};

TEST_F(ShippedEffectsTest, OneShotEffectsLeaveOnlyAfterTheirLastParticle) {
  for (const char* name : {"hit_fx", "fx_enemy_explosion", "fx_enemy_splat", "unlock_fx"}) {
    SCOPED_TRACE(name);
    engine::Ref<engine::GameObject> fx(&Make(name));
    // The last particle of a burst lands its emission's length plus its lifetime after the start.
    float lastParticle = 0.0f;
    for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) {
      ASSERT_FALSE(ps->looping) << ps->gameObject().path();
      lastParticle = std::max(lastParticle, ps->duration + ps->startLifetime);
    }
    float elapsed = 0.0f;
    while (fx && elapsed < 5.0f) {
      engine.Frame();
      elapsed += 1.0f / 60.0f;
    }
    EXPECT_FALSE(fx) << "still there after 5 s";
    EXPECT_GE(elapsed, lastParticle - 1.0f / 60.0f) << "cut off in flight";
    EXPECT_LE(elapsed, lastParticle + 0.35f) << "lingers";
  }
}

TEST_F(ShippedEffectsTest, TheUnlockGlowFadesOutBeforeTheEffectLeaves) {
  engine::Ref<engine::GameObject> fx(&Make("unlock_fx"));
  auto lights = fx->GetComponentsInChildren<engine::Light>();
  ASSERT_EQ(lights.size(), 1u);
  engine::Ref<engine::Light> light(lights[0]);
  const float start = light->intensity;
  EXPECT_GT(start, 0.0f);
  engine.RunFor(0.6);
  ASSERT_TRUE(light);
  EXPECT_LT(light->intensity, start);
  EXPECT_GT(light->intensity, 0.0f);
  engine.RunFor(0.65);
  ASSERT_TRUE(fx);
  EXPECT_FLOAT_EQ(light->intensity, 0.0f);
}

}  // namespace
