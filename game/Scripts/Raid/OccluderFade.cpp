#include "Scripts/Raid/OccluderFade.h"

#include <algorithm>

#include "Scripts/Gameplay/Character/CameraFollow.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kOccluderLookInterval = 0.1f;
// The character's chest: what has to stay in sight.
const engine::Vector3 kCharacterChest{0.0f, 1.2f, 0.0f};
// Flat things (shadows, decals) never hide anyone, and the ground under everything is not in
// the way; so are meshes this close to the character's end of the line (its own feet).
constexpr float kFlattest = 0.05f;
constexpr float kLargest = 15.0f;
constexpr float kNearCharacter = 0.85f;
}  // namespace

void OccluderFade::Start() {
  _follow.Reset(GetComponent<CameraFollow>());
}

void OccluderFade::OnDisable() {
  for (auto& f : _faded) Restore(f);
  _faded.clear();
}

void OccluderFade::Restore(Faded& f) {
  if (f.renderer && f.shared) f.renderer->SetSharedMaterial(f.shared.get());
}

void OccluderFade::LateUpdate() {
  _sinceLook += engine::Time::deltaTime();
  if (_sinceLook < kOccluderLookInterval) return;
  _sinceLook = 0.0f;
  Look();
}

void OccluderFade::Look() {
  if (!_follow || !_follow->_target) return;
  engine::Scene* scene = gameObject().scene();
  if (!scene) return;
  const engine::Vector3 eye = transform().position();
  const engine::Transform& character = *_follow->_target;
  const engine::Vector3 chest = character.position() + kCharacterChest;
  const engine::Vector3 line = chest - eye;
  const float length2 = glm::dot(line, line);
  if (length2 < 1e-4f) return;

  std::vector<engine::MeshRenderer*> inTheWay;
  for (engine::MeshRenderer* r : scene->FindAll<engine::MeshRenderer>()) {
    if (!r->enabled()) continue;
    const engine::Transform& t = r->transform();
    if (t.IsChildOf(character)) continue;
    const engine::Vector3 s = t.lossyScale();
    const float smallest = std::min({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    if (smallest < kFlattest || largest > kLargest) continue;
    const engine::Vector3 p = t.position();
    const float along = glm::dot(p - eye, line) / length2;
    if (along <= 0.0f || along >= kNearCharacter) continue;
    const engine::Vector3 nearest = eye + line * along;
    const float radius = 0.5f * largest;
    if (glm::dot(p - nearest, p - nearest) < radius * radius) inTheWay.push_back(r);
  }

  // Meshes out of the way again draw their shared material; the rest keep their faded copy.
  auto stillInTheWay = [&](const Faded& f) {
    return f.renderer && std::find(inTheWay.begin(), inTheWay.end(), f.renderer.get()) != inTheWay.end();
  };
  for (auto& f : _faded)
    if (!stillInTheWay(f)) Restore(f);
  _faded.erase(
      std::remove_if(_faded.begin(), _faded.end(), [&](const Faded& f) { return !stillInTheWay(f); }),
      _faded.end());
  for (engine::MeshRenderer* r : inTheWay) {
    auto known =
        std::find_if(_faded.begin(), _faded.end(), [&](const Faded& f) { return f.renderer.get() == r; });
    if (known == _faded.end()) {
      if (!r->sharedMaterial()) continue;
      _faded.push_back(
          {engine::Ref<engine::MeshRenderer>(r), engine::Ref<engine::Material>(r->sharedMaterial())});
    }
    // Set each look: a hit flash in between may have handed the shared asset back.
    r->material().color.a = std::min(r->sharedMaterial() ? r->sharedMaterial()->color.a : 1.0f, _alpha);
  }
}

void OccluderFade::Validate() const {
  if (_alpha < 0.0f || _alpha > 1.0f)
    throw engine::ContentError(gameObject().path() + ": _alpha: must be from 0 to 1");
}

void OccluderFade::Bind(engine::Binder<OccluderFade>& b) {
  b.Field("_alpha", &OccluderFade::_alpha);
  b.Property("_faded", &OccluderFade::fadedCount);
}
