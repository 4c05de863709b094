#pragma once
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

/// The quarry's crusher: a stone drops onto the belt every few seconds, rides it off to the
/// side and is removed, while the belt's texture scrolls.
class OreCrusher : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> material;
  engine::Ref<engine::Template> stonePrefab;
  engine::Ref<engine::Transform> spawnPos;
  float spawnTime = 3.0f;
  float moveTime = 2.0f;
  float stayTime = 0.5f;

  /// Seconds since the last stone.
  float time() const { return _time; }
  /// The stone cloned last (absent once removed).
  engine::GameObject* stone() const { return _stone.get(); }

  void Validate() const override;
  static void Bind(engine::Binder<OreCrusher>& b);

 protected:
  void Update() override;

 private:
  engine::Routine Move(engine::Ref<engine::GameObject> stone);

  float _time = 0.0f;
  float _scaleMat = 0.0f;
  engine::Ref<engine::GameObject> _stone;
};
