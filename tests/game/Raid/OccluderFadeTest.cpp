/*
 * Checks that a mesh blocking the camera's view of the character is drawn see-through, and gets
 * its shared material back once the view is clear. The fixture builds a scene with one blocking
 * mesh and four that must stay solid, each for a different reason, then runs the engine long
 * enough for the fade to act. The test reads that first state, moves the character away and runs
 * the engine again.
 */
#include "Scripts/Gameplay/Character/CameraFollow.h"
#include "Scripts/Raid/OccluderFade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameFixture.h"

namespace {

/// A camera 10 up and 10 back looking at the character at the origin, and meshes placed
/// around the line between them.
class OccluderFadeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto scene = std::make_unique<engine::Scene>("Level 1");
    scene->SetLoading(true);
    auto& s = *scene;
    character = &s.CreateObject("Character");
    auto& cam = s.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    cam.transform().SetPosition({0, 10, -10});
    cam.transform().SetEulerAngles({45, 0, 0});
    auto& follow = cam.AddComponent<CameraFollow>();
    follow._target.Reset(&character->transform());
    follow.SetEnabled(false);  // only its target is read here
    fade = &cam.AddComponent<OccluderFade>();
    shared.color = {0.5f, 0.5f, 0.5f, 1.0f};
    // The sight line runs from (0, 10, -10) to the origin, so on it y equals -z. It passes (0, 5,
    // -5), well within the roof.
    roof = Mesh(s, "Roof", {0, 5.5f, -4.5f}, {2, 2, 2});           // right on the line
    behind = Mesh(s, "Behind", {0, 1, 5}, {2, 2, 2});              // past the character
    aside = Mesh(s, "Aside", {8, 5, -5}, {2, 2, 2});               // off the line
    // The line does cross this one, at (0, 4, -4); only its thickness of 0.01 sets it apart from a
    // real obstacle.
    shadow = Mesh(s, "Shadow", {0, 4, -3.5f}, {3, 0.01f, 3});      // flat
    // Same place and size as the roof, so being a child of the character is the only thing that
    // can spare it.
    own = Mesh(s, "Hat", {0, 5.5f, -4.5f}, {2, 2, 2}, character);  // the character's own
    // The engine takes ownership here; the raw pointers kept by the fixture stay valid only as
    // long as that scene lives.
    engine.SetActiveScene(std::move(scene));
    engine.RunFor(0.25);
  }
  engine::MeshRenderer* Mesh(engine::Scene& s, const char* name, engine::Vector3 at, engine::Vector3 scale,
                             engine::GameObject* parent = nullptr) {
    auto& go = s.CreateObject(name, parent ? &parent->transform() : nullptr);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(&shared);
    return &r;
  }
  // Needs both signs: a material of the mesh's own and an alpha below 1, since a private copy
  // alone would still be drawn solid.
  static bool Faded(const engine::MeshRenderer* r) {
    return r->hasOwnMaterial() && r->drawnMaterial()->color.a < 1.0f;
  }

  engine::Material shared;
  engine::GameObject* character = nullptr;
  OccluderFade* fade = nullptr;
  engine::MeshRenderer *roof = nullptr, *behind = nullptr, *aside = nullptr, *shadow = nullptr,
                       *own = nullptr;
};

TEST_F(OccluderFadeTest, WhatStandsBetweenTheCameraAndTheCharacterTurnsSeeThroughUntilTheLineIsClear) {
  EXPECT_TRUE(Faded(roof));
  EXPECT_FLOAT_EQ(roof->drawnMaterial()->color.a, fade->_alpha);
  EXPECT_FLOAT_EQ(shared.color.a, 1.0f) << "the shared asset is untouched";
  for (auto* r : {behind, aside, shadow, own}) EXPECT_FALSE(Faded(r)) << r->gameObject().name();
  EXPECT_EQ(fade->fadedCount(), 1);

  // At x = 1 the new line is still 9.5 up, far above the roof's centre at 5.5.
  character->transform().SetPosition({20, 0, 0});  // the line now runs well clear of the roof
  engine.RunFor(0.25);
  EXPECT_FALSE(Faded(roof));
  EXPECT_EQ(roof->sharedMaterial(), &shared);
  EXPECT_FALSE(roof->hasOwnMaterial()) << "back to the shared material";
}

}  // namespace
