#include "Scripts/Raid/DefenceFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Scripts/Gameplay/Character/CameraFollow.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/EnemiesSpawner.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/Raid/RaidManager.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace {
const char* const kGateName = "Gate Trigger";
// What the player looks for stands about a unit above the feet.
const engine::Vector3 kBody{0.0f, 1.0f, 0.0f};
const engine::Vector3 kOverHead{0.0f, 3.4f, 0.0f};
// Points closer than this in front of the camera count as out of view.
constexpr float kNearest = 1.0f;
constexpr int kSearchSteps = 24;
// A shift this small is the follow's own place.
constexpr float kSettled = 0.05f;

struct Span {
  float lo = -std::numeric_limits<float>::infinity();
  float hi = std::numeric_limits<float>::infinity();
  bool empty() const { return lo > hi; }
  // The shift nearest none at all, or the middle when nothing fits.
  float Pick() const { return empty() ? (lo + hi) * 0.5f : std::clamp(0.0f, lo, hi); }
};

struct Local {
  float x, y, z;
};
}  // namespace

engine::Vector3 DefenceFraming::ShiftToFrame(const std::vector<engine::Vector3>& points,
                                             engine::Vector3 resting, const engine::Quaternion& rotation,
                                             float fieldOfView, float aspect, float marginSide,
                                             float marginTop, float marginBottom, float maxPullBack) {
  const engine::Vector3 right = rotation * engine::Vec3::right;
  const engine::Vector3 up = rotation * engine::Vec3::up;
  const engine::Vector3 forward = rotation * engine::Vec3::forward;
  std::vector<Local> local;
  local.reserve(points.size());
  for (const engine::Vector3& p : points) {
    const engine::Vector3 d = p - resting;
    local.push_back({glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward)});
  }
  // Half the view's slope at each edge, inside the margins: a point at depth z is on screen
  // while its sideways offset stays within slope * z.
  const float tanV = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float side = tanV * aspect * (1.0f - 2.0f * marginSide);
  const float top = tanV * (1.0f - 2.0f * marginTop);
  const float bottom = tanV * (1.0f - 2.0f * marginBottom);
  // Pulled back by k, the camera may still slide by any (a, b) within these spans.
  auto spans = [&](float k, Span& across, Span& upward) {
    across = {};
    upward = {};
    bool inFront = true;
    for (const Local& l : local) {
      const float z = l.z + k;
      inFront = inFront && z >= kNearest;
      across.lo = std::max(across.lo, l.x - side * z);
      across.hi = std::min(across.hi, l.x + side * z);
      upward.lo = std::max(upward.lo, l.y - top * z);
      upward.hi = std::min(upward.hi, l.y + bottom * z);
    }
    return inFront && !across.empty() && !upward.empty();
  };
  Span across, upward;
  float pull = 0.0f;
  if (!spans(0.0f, across, upward)) {
    // Every extra unit of distance widens the spans, so the least that fits is found by halving.
    float lo = 0.0f, hi = std::max(0.0f, maxPullBack);
    if (spans(hi, across, upward)) {
      for (int i = 0; i < kSearchSteps; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (spans(mid, across, upward))
          hi = mid;
        else
          lo = mid;
      }
    }
    pull = hi;
    spans(pull, across, upward);
  }
  return right * across.Pick() + up * upward.Pick() - forward * pull;
}

const engine::Transform* DefenceFraming::LeadingEnemy(const engine::Scene* scene, engine::Vector3 gate) {
  const engine::Transform* leading = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (const Enemy* enemy : Enemy::Existing()) {
    const engine::GameObject& go = enemy->gameObject();
    if (enemy->isDead() || go.destroyQueued() || !go.activeInHierarchy() || (scene && go.scene() != scene))
      continue;
    const engine::Vector3 d = enemy->transform().position() - gate;
    const float distance = d.x * d.x + d.z * d.z;
    if (distance < nearest) {
      nearest = distance;
      leading = &enemy->transform();
    }
  }
  return leading;
}

void DefenceFraming::Start() {
  _follow.Reset(GetComponent<CameraFollow>());
  _camera.Reset(GetComponent<engine::Camera>());
  if (engine::Scene* scene = gameObject().scene()) {
    if (auto* castle = scene->FindFirst<CastleRaid>()) {
      engine::Transform* gate = castle->transform().Find(kGateName);
      _gate.Reset(gate ? gate : &castle->transform());
    }
    _raid.Reset(scene->FindFirst<RaidManager>());
  }
}

void DefenceFraming::LateUpdate() {
  if (!_follow || !_camera || !_follow->_target) return;
  const engine::Vector3 resting = _follow->restingPosition();
  std::vector<engine::Vector3> points;
  if (_gate) {
    std::optional<engine::Vector3> threat;
    if (const engine::Transform* enemy = LeadingEnemy(gameObject().scene(), _gate->position()))
      threat = enemy->position();
    else if (_raid && _raid->enemiesSpawner()) {
      const double toWave = _raid->secondsToNextWave();
      if (toWave >= 0.0 && toWave <= static_cast<double>(_waveLeadTime))
        threat = _raid->enemiesSpawner()->transform().position();
    }
    if (threat) {
      points = {_follow->_target->position() + kBody, _gate->position()};
      for (float dx : {-_enemyRoom, _enemyRoom})
        for (float dz : {-_enemyRoom, _enemyRoom})
          points.push_back(*threat + kBody + engine::Vector3{dx, 0.0f, dz});
      // The bar (and a boss's name) over its head.
      points.push_back(*threat + kOverHead);
    }
  }
  _wanted = points.empty() ? engine::Vec3::zero
                           : ShiftToFrame(points, resting, transform().rotation(), _camera->fieldOfView,
                                          _camera->aspect(), _marginSide,
                                          _camera->aspect() > 1.0f ? _marginTopLandscape : _marginTop,
                                          _marginBottom, _maxPullBack);
  if (!_framing) {
    if (points.empty()) return;
    _framing = true;
    _at = resting + _shift;
  }
  // The framed place chases the wanted one, eased and capped: the follow eases what it is
  // given once more, and an eased signal never moves faster than the one it follows.
  const float dt = engine::Time::deltaTime();
  const float speed = _maxSpeed > 0.0f ? _maxSpeed : _follow->_characterConfig->movementSpeed;
  // On a clear road the shift itself eases away, so the camera comes back in even while the
  // character keeps walking (the framed place would trail it by the easing's lag).
  engine::Vector3 step = points.empty() ? -_shift * engine::Mathf::Clamp01(dt * _easing)
                                        : (resting + _wanted - _at) * engine::Mathf::Clamp01(dt * _easing);
  const float most = speed * dt;
  if (glm::length(step) > most) step = engine::Vec3::Normalized(step) * most;
  if (points.empty()) {
    _shift = _shift + step;
    _at = resting + _shift;
  } else {
    _at = _at + step;
    _shift = _at - resting;
  }
  // Back in on a clear road, the follow is handed back untouched.
  if (points.empty() && glm::length(_shift) < kSettled) {
    _framing = false;
    _shift = engine::Vec3::zero;
  }
  _follow->SetFraming(_shift);
}

void DefenceFraming::Validate() const {
  auto fail = [this](const char* field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  for (float m : {_marginSide, _marginTop, _marginTopLandscape, _marginBottom})
    if (m < 0.0f || m >= 0.5f) fail("_margin*", "each margin must be from 0 to under half the screen");
  if (_maxPullBack < 0.0f) fail("_maxPullBack", "must not be negative");
  if (_maxSpeed < 0.0f) fail("_maxSpeed", "must not be negative");
  if (_waveLeadTime < 0.0f) fail("_waveLeadTime", "must not be negative");
  if (_enemyRoom < 0.0f) fail("_enemyRoom", "must not be negative");
  if (_easing <= 0.0f) fail("_easing", "must be positive");
}

void DefenceFraming::Bind(engine::Binder<DefenceFraming>& b) {
  b.Field("_marginSide", &DefenceFraming::_marginSide);
  b.Field("_marginTop", &DefenceFraming::_marginTop);
  b.Field("_marginTopLandscape", &DefenceFraming::_marginTopLandscape);
  b.Field("_marginBottom", &DefenceFraming::_marginBottom);
  b.Field("_maxPullBack", &DefenceFraming::_maxPullBack);
  b.Field("_maxSpeed", &DefenceFraming::_maxSpeed);
  b.Field("_easing", &DefenceFraming::_easing);
  b.Field("_waveLeadTime", &DefenceFraming::_waveLeadTime);
  b.Field("_enemyRoom", &DefenceFraming::_enemyRoom);
  b.Property("_shift", &DefenceFraming::shift);
}
