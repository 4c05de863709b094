#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

/// The cameras of one engine that main() may answer with (those active and enabled: they
/// join on enable and leave on disable), and its last answer. One per engine, so a new engine
/// never sees an old one's cameras or answer.
class CameraList : public EngineSystem {
 public:
  static CameraList& Current() { return Engine::Instance().GetSystem<CameraList>(); }

  std::vector<Camera*> cameras;
  // main()'s answer, kept while GameObject::activityVersion() stays at `version` (it starts
  // above 0, so the first call always searches).
  uint64_t version = 0;
  Ref<Camera> answer;
  bool none = false;
};

namespace {
Camera* FirstCamera(const Scene& scene, bool needTag) {
  for (Camera* c : scene.FindAll<Camera>())
    if (c->enabled() && (!needTag || c->CompareTag("MainCamera"))) return c;
  return nullptr;
}

// The one camera main() could answer, found without walking the scenes: nullptr with
// `ambiguous` false when none can, `ambiguous` true when several can (then which one comes
// first in scene order decides).
Camera* OnlyCandidate(Engine& e, const CameraList& list, bool& ambiguous) {
  Camera* only = nullptr;
  ambiguous = false;
  for (Camera* c : list.cameras) {
    if (!c->isActiveAndEnabled() || c->gameObject().destroyQueued()) continue;
    const Scene* s = c->gameObject().scene();
    if (s != &e.activeScene() && s != &e.persistentScene()) continue;
    if (only) {
      ambiguous = true;
      return nullptr;
    }
    only = c;
  }
  return only;
}
}  // namespace

void Camera::JoinSystems() {
  CameraList& list = CameraList::Current();
  list.cameras.push_back(this);
  _list = &list;
}

void Camera::LeaveSystems() {
  if (!_list) return;
  std::vector<Camera*>& all = _list->cameras;
  auto it = std::find(all.begin(), all.end(), this);
  if (HK_ASSERT(it != all.end(), "a camera left a list it was not in")) {
    *it = all.back();
    all.pop_back();
  }
  _list = nullptr;
}

Camera* Camera::main() {
  if (!Engine::HasInstance()) return nullptr;
  Engine& e = Engine::Instance();
  CameraList& list = e.GetSystem<CameraList>();
  // Views and the renderer ask every frame; the search walks the whole scene, so its answer
  // is kept until an object gains or loses components, is switched on or off, or a tag or
  // an enabled flag changes, and while the camera found lives.
  if (list.version == GameObject::activityVersion()) {
    Camera* c = list.answer.get();
    if (c ? c->isActiveAndEnabled() : list.none) return c;
  }
  // A raid keeps one camera but switches objects on and off all the time; with a single
  // candidate the scene walk below would find that one anyway.
  bool ambiguous = false;
  Camera* found = OnlyCandidate(e, list, ambiguous);
  for (bool needTag : {true, false}) {
    if (!ambiguous) break;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
      if ((found = FirstCamera(*s, needTag))) break;
    if (found) break;
  }
  list.version = GameObject::activityVersion();
  list.answer = Ref<Camera>(found);
  list.none = !found;
  return found;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  Vector3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Matrix4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = projectionMatrix() * view;
  // Points behind the camera mirror through w; callers check z < 0 for those.
  float w = clip.w != 0.0f ? clip.w : 1e-6f;
  Vector2 ndc{clip.x / w, clip.y / w};
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
  Vector3 local{ndcX * halfH * aspect() * screen.z, ndcY * halfH * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

void Camera::Bind(Binder<Camera>& b) {
  b.Field("fieldOfView", &Camera::fieldOfView);
  b.Field("nearClipPlane", &Camera::nearClipPlane);
  b.Field("farClipPlane", &Camera::farClipPlane);
  b.Field("backgroundColor", &Camera::backgroundColor);
  b.Property("pixelWidth", &Camera::pixelWidth);
  b.Property("pixelHeight", &Camera::pixelHeight);
}

}  // namespace engine
