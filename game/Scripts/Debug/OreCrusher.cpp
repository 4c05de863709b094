/*
 * Runs a decorative ore belt: a timer spawns stones while the belt texture scrolls. Each stone
 * gets its own Move call, which drops it, carries it along the belt, lets it rest and destroys it.
 * Update uses the renderer, template and spawn point without testing them, so it relies on
 * Validate having refused a component that lacks one.
 */
#include "Scripts/Debug/OreCrusher.h"

#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kDropSpeed = 2.0f;
// A fraction of spawnTime, not seconds, so the drop grows longer when stones come less often.
constexpr float kDropShare = 0.2f;
const engine::Vector3 kBeltVelocity{-3.0f, -1.0f, 0.0f};
}  // namespace

void OreCrusher::Update() {
  const float dt = engine::Time::deltaTime();
  _time += dt;
  // Kept apart from _time, which returns to 0 at every spawn; sharing that one would make the belt
  // texture jump back with each stone.
  _scaleMat += dt;
  // A long frame past the spawn time still makes one stone, and the count starts over.
  if (spawnTime <= _time) {
    _time = 0.0f;
    engine::GameObject& s =
        engine::Instantiate(*stonePrefab, spawnPos->position(), engine::Quaternion{1, 0, 0, 0});
    _stone.Reset(&s);
    StartRoutine("Move", Move(_stone));
  }
  material->material().SetTextureOffset("_MainTex", {0.0f, -2.0f * _scaleMat});
}

// The reference is taken by value so that the routine owns its copy across its waits; a reference
// parameter could dangle after the first one.
engine::Routine OreCrusher::Move(engine::Ref<engine::GameObject> stone) {
  // Looked up again at each use, because the stone may be destroyed while the routine waits; the
  // steps below then do nothing to it.
  auto body = [&stone]() -> engine::Rigidbody* {
    return stone ? stone->GetComponent<engine::Rigidbody>() : nullptr;
  };
  if (auto* rb = body()) rb->velocity = {0.0f, -kDropSpeed, 0.0f};
  // With spawnTime 2 the wait is 0.4 seconds, about 0.8 units of fall at the drop speed.
  co_await engine::WaitSeconds{kDropShare * spawnTime};
  // Sets the velocity anew each frame, so gravity or contacts cannot build up a different motion.
  // A moveTime of 0 or less skips the belt leg.
  for (float elapsed = 0.0f; elapsed < moveTime; elapsed += engine::Time::deltaTime()) {
    if (auto* rb = body()) rb->velocity = kBeltVelocity;
    co_await engine::NextFrame{};
  }
  if (auto* rb = body()) rb->velocity = {0.0f, 0.0f, 0.0f};
  co_await engine::WaitSeconds{stayTime};
  if (stone) engine::Destroy(*stone);
}

void OreCrusher::Validate() const {
  // Throws at once, so only the first problem found is reported.
  auto fail = [this](const char* field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!material) fail("material", "no belt renderer is set");
  if (!stonePrefab) fail("stonePrefab", "no stone template is set");
  if (!spawnPos) fail("spawnPos", "no spawn point is set");
  // Written as a negated comparison so that a value that is not a number fails as well.
  if (!(spawnTime > 0.0f)) fail("spawnTime", "must be above 0");
}

void OreCrusher::Bind(engine::Binder<OreCrusher>& b) {
  b.Field("material", &OreCrusher::material);
  b.Field("stonePrefab", &OreCrusher::stonePrefab);
  b.Field("spawnPos", &OreCrusher::spawnPos);
  b.Field("spawnTime", &OreCrusher::spawnTime);
  b.Field("moveTime", &OreCrusher::moveTime);
  b.Field("stayTime", &OreCrusher::stayTime);
  b.Property("time", &OreCrusher::time);
}
