#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
Camera* FirstCamera(const Scene& scene, bool needTag) {
  for (Camera* c : scene.FindAll<Camera>())
    if (c->enabled() && (!needTag || c->CompareTag("MainCamera"))) return c;
  return nullptr;
}
// Every camera that exists; never destroyed, so a camera freed late in shutdown still finds it.
std::vector<Camera*>& Cameras() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

// The one camera main() could answer, found without walking the scenes: nullptr with
// `ambiguous` false when none can, `ambiguous` true when several can (then which one comes
// first in scene order decides).
Camera* OnlyCandidate(Engine& e, bool& ambiguous) {
  Camera* only = nullptr;
  ambiguous = false;
  for (Camera* c : Cameras()) {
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

Camera::Camera() {
  Cameras().push_back(this);
}

Camera::~Camera() {
  std::vector<Camera*>& all = Cameras();
  auto it = std::find(all.begin(), all.end(), this);
  if (it == all.end()) return;
  *it = all.back();
  all.pop_back();
}

Camera* Camera::main() {
  if (!Engine::HasInstance()) return nullptr;
  Engine& e = Engine::Instance();
  // Views and the renderer ask every frame; the search walks the whole scene, so its answer
  // is kept until an object gains or loses components, is switched on or off, or a tag or
  // an enabled flag changes, and while the camera found lives.
  struct Cache {
    const Engine* engine = nullptr;
    uint64_t version = 0;
    Ref<Camera> camera;
    bool none = false;
  };
  static Cache cache;
  if (cache.engine == &e && cache.version == GameObject::activityVersion()) {
    Camera* c = cache.camera.get();
    if (c ? c->isActiveAndEnabled() : cache.none) return c;
  }
  // A raid keeps one camera but switches objects on and off all the time; with a single
  // candidate the scene walk below would find that one anyway.
  bool ambiguous = false;
  Camera* found = OnlyCandidate(e, ambiguous);
  for (bool needTag : {true, false}) {
    if (!ambiguous) break;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
      if ((found = FirstCamera(*s, needTag))) break;
    if (found) break;
  }
  cache.engine = &e;
  cache.version = GameObject::activityVersion();
  cache.camera = Ref<Camera>(found);
  cache.none = !found;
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
