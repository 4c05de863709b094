/*
 * Checks that materials load from content files with their authored values, and that a
 * MeshRenderer keeps edits to its own material away from the shared asset. The fixture makes its
 * database current, and the tests hand loaded materials to renderers in the engine's active scene.
 * Calling material() is what gives a renderer its own copy, so checks of the shared state have to
 * run before that call.
 */
#include <gtest/gtest.h>

#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/state/RunState.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    db.AddRoot(HK_TEST_DATA_DIR "/render");
    AssetDatabase::SetCurrent(&db);
  }
  MeshRenderer& AddRenderer(const std::string& name, Material* m) {
    auto& r = engine.activeScene().CreateObject(name).AddComponent<MeshRenderer>();
    r.SetSharedMaterial(m);
    return r;
  }
  Material& Red() { return dynamic_cast<Material&>(db.Load("materials/red")); }
  // Members are destroyed in reverse order, so the engine and its renderers go before the database
  // that loaded their materials.
  AssetDatabase db;
  engine::RunState::Fresh fresh;
  Engine engine{1.0f / 60.0f, 1};
};

TEST_F(MaterialTest, LoadsEveryAuthoredProperty) {
  Material& m = Red();
  EXPECT_EQ(m.color.ToHtml(), "#CC2211");
  EXPECT_EQ(m.texture, "art/belt.png");
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, -0.5f));
  EXPECT_EQ(m.GetTextureOffset("_BumpMap"), Vector2(0.0f));
  EXPECT_FLOAT_EQ(m.GetFloat("_Arc2"), 90.0f);
  // A missing float is told apart by HasFloat, or by a fallback no authored value would match,
  // here -1.
  EXPECT_FALSE(m.HasFloat("_Missing"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing", -1.0f), -1.0f);
}

TEST_F(MaterialTest, BadPropertyValueNamesFileAndPath) {
  try {
    db.Load("materials/broken");
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("materials/broken.json"), std::string::npos) << what;
    EXPECT_NE(what.find("_Arc2"), std::string::npos) << what;
  }
}

TEST_F(MaterialTest, MaterialIsCopiedOnFirstAccessAndLeavesTheAssetAlone) {
  Material& asset = Red();
  MeshRenderer& a = AddRenderer("A", &asset);
  MeshRenderer& b = AddRenderer("B", &asset);
  EXPECT_EQ(a.drawnMaterial(), &asset);
  EXPECT_FALSE(a.hasOwnMaterial());

  Material& own = a.material();
  EXPECT_NE(&own, &asset);
  EXPECT_EQ(&a.material(), &own) << "later calls return the same copy";
  // Float, offset and colour are all changed on the copy (_Arc2 goes from 90 to 30), so a value
  // still shared with the asset would show below.
  own.SetFloat("_Arc2", 30.0f);
  own.SetTextureOffset("_MainTex", {0.0f, -2.0f});
  own.color = Color::Black();

  EXPECT_EQ(a.sharedMaterial(), &asset);
  EXPECT_EQ(a.drawnMaterial(), &own);
  EXPECT_FLOAT_EQ(asset.GetFloat("_Arc2"), 90.0f);
  EXPECT_EQ(asset.GetTextureOffset("_MainTex"), Vector2(0.25f, -0.5f));
  EXPECT_EQ(asset.color.ToHtml(), "#CC2211");
  EXPECT_EQ(b.drawnMaterial(), &asset);
  EXPECT_EQ(own.texture, asset.texture) << "the copy starts from the asset's values";
}

TEST_F(MaterialTest, AssigningASharedMaterialDropsTheOwnCopy) {
  MeshRenderer& r = AddRenderer("A", &Red());
  // The Ref turns false once its material is destroyed, so it can watch the copy's lifetime where
  // a raw pointer would dangle.
  Ref<Material> own(&r.material());
  Material other;
  r.SetSharedMaterial(&other);
  EXPECT_FALSE(own) << "the old copy died with the reassignment";
  EXPECT_EQ(r.drawnMaterial(), &other);
  EXPECT_NE(&r.material(), &other);
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsAWhiteCopy) {
  MeshRenderer& r = AddRenderer("A", nullptr);
  // Asking what is drawn creates nothing; only material() on the next line does.
  EXPECT_EQ(r.drawnMaterial(), nullptr);
  EXPECT_EQ(r.material().color, Color::White());
}

TEST_F(MaterialTest, OwnCopyDiesWithItsRenderer) {
  MeshRenderer& r = AddRenderer("A", &Red());
  Ref<Material> own(&r.material());
  DestroyImmediate(r.gameObject());
  EXPECT_FALSE(own);
  EXPECT_TRUE(Red().alive());
}

}  // namespace
