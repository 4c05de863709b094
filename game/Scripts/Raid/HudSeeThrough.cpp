/*
 * Keeps the castle and the enemies visible behind the HUD. Start gathers the castle's mesh
 * transforms, and a periodic look projects them and the enemies to the screen and marks in
 * _covered which panels have a point behind them. LateUpdate then eases alphas towards their goals
 * every frame. Without a band, each covered panel fades by itself; with one, the panels stay
 * opaque and the band's alpha rises while at least one panel is covered.
 */
#include "Scripts/Raid/HudSeeThrough.h"

#include <algorithm>

#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/Enemy.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
// An enemy's feet sit at its position; its body, what the player looks for, a unit above.
const engine::Vector3 kEnemyBody{0.0f, 1.0f, 0.0f};
constexpr float kLookInterval = 0.1f;
}  // namespace

void HudSeeThrough::Start() {
  _castleParts.clear();
  // The castle's parts are gathered once, inactive ones included; TargetPoints tests on each look
  // whether a part is active, so one switched on later counts from then.
  if (engine::Scene* scene = gameObject().scene())
    for (auto* castle : scene->FindAll<CastleRaid>())
      for (auto* r : castle->GetComponentsInChildren<engine::MeshRenderer>(true))
        _castleParts.emplace_back(&r->transform());
}

std::vector<engine::Vector2> HudSeeThrough::TargetPoints() const {
  std::vector<engine::Vector2> points;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return points;
  auto add = [&](const engine::Vector3& world) {
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    // Points behind the camera can still project to screen coordinates, so only those with
    // positive depth are kept.
    if (p.z > 0.0f) points.emplace_back(p.x, p.y);
  };
  for (auto& part : _castleParts)
    if (part && part->gameObject().activeInHierarchy()) add(part->position());
  // The same enemies a scene search would give: on an object of this scene, active, and not
  // on its way out.
  const engine::Scene* scene = gameObject().scene();
  for (const Enemy* enemy : Enemy::Existing()) {
    const engine::GameObject& go = enemy->gameObject();
    if (scene && go.scene() == scene && !go.destroyQueued() && go.activeInHierarchy())
      add(enemy->transform().position() + kEnemyBody);
  }
  return points;
}

void HudSeeThrough::Look() {
  const std::vector<engine::Vector2> points = TargetPoints();
  const engine::Vector2 screen = engine::Screen::size();
  // Sized to match _panels, which LateUpdate relies on when it indexes _covered. An unset panel
  // stays uncovered.
  _covered.assign(_panels.size(), false);
  for (size_t i = 0; i < _panels.size(); ++i) {
    if (!_panels[i]) continue;
    const engine::Rect r = engine::RectTransform::PlacementOf(_panels[i]->gameObject(), screen).pixelRect();
    _covered[i] = std::any_of(points.begin(), points.end(), [&](const engine::Vector2& p) {
      // Edges count as covered: a panel at x 100 and 200 wide takes points from 100 to 300.
      return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    });
  }
}

void HudSeeThrough::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  _sinceLook += dt;
  // The size test forces a look on the first frame and whenever the number of panels changes,
  // before _covered is indexed below. Otherwise the result is reused between looks.
  if (_covered.size() != _panels.size() || _sinceLook >= kLookInterval) {
    _sinceLook = 0.0f;
    Look();
  }
  if (_band) {
    const bool covered = std::find(_covered.begin(), _covered.end(), true) != _covered.end();
    const float goal = covered ? 1.0f : _bandClearAlpha;
    // The full range takes _fadeTime: with a clear alpha of 0.4, a fade of 0.3 s and a frame of
    // 0.03 s, the step is 0.06, so ten frames. The floor on the divisor avoids dividing by zero
    // when the fade time is 0.
    const float bandStep = (1.0f - _bandClearAlpha) * dt / std::max(_fadeTime, 1e-4f);
    _band->alpha = _band->alpha < goal ? std::min(goal, _band->alpha + bandStep)
                                       : std::max(goal, _band->alpha - bandStep);
    for (auto& panel : _panels)
      if (panel) panel->alpha = 1.0f;
    return;
  }
  const float step = (1.0f - _seeThroughAlpha) * dt / std::max(_fadeTime, 1e-4f);
  for (size_t i = 0; i < _panels.size(); ++i) {
    engine::CanvasGroup* panel = _panels[i].get();
    if (!panel) continue;
    // A panel changes direction from its current alpha when coverage flips mid-fade, and the clamp
    // to the goal below stops it overshooting.
    const float goal = _covered[i] ? _seeThroughAlpha : 1.0f;
    panel->alpha =
        panel->alpha < goal ? std::min(goal, panel->alpha + step) : std::max(goal, panel->alpha - step);
  }
}

void HudSeeThrough::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  for (size_t i = 0; i < _panels.size(); ++i)
    if (!_panels[i]) fail("_panels[" + std::to_string(i) + "]", "no canvas group is set");
  // Above 1, the fade step in LateUpdate would turn negative and push alphas away from their goal.
  if (_seeThroughAlpha < 0.0f || _seeThroughAlpha > 1.0f) fail("_seeThroughAlpha", "must be from 0 to 1");
  if (_fadeTime < 0.0f) fail("_fadeTime", "must not be negative");
  if (_bandClearAlpha < 0.0f || _bandClearAlpha > 1.0f) fail("_bandClearAlpha", "must be from 0 to 1");
}

void HudSeeThrough::Bind(engine::Binder<HudSeeThrough>& b) {
  b.Field("_panels", &HudSeeThrough::_panels);
  b.Field("_seeThroughAlpha", &HudSeeThrough::_seeThroughAlpha);
  b.Field("_fadeTime", &HudSeeThrough::_fadeTime);
  b.Field("_band", &HudSeeThrough::_band);
  b.Field("_bandClearAlpha", &HudSeeThrough::_bandClearAlpha);
}
