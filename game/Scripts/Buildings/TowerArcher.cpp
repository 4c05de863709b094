/*
 * Carries out the attacks that the base tower decides on. Below stage 2 the chosen targets go to
 * the archer along with the damage for the current level. At stage 2 a routine takes over: the
 * bundle rises, arrows are dropped into the attack area and the bundle is put back. That routine
 * runs on its own, so the base starts the cooldown and spends endurance without waiting for the
 * volley to end.
 */
#include "Scripts/Buildings/TowerArcher.h"

#include "Scripts/Buildings/Archer.h"
#include "Scripts/Buildings/ArrowAoe.h"
#include "Scripts/Configs/TowerArcherConfig.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"

namespace {
constexpr float kBundleRise = 30.0f;
constexpr float kBundleTime = 0.4f;
constexpr float kBundleBack = 0.1f;
}  // namespace

// Level 1 gives the plain configured damage, as the step counts levels above the first: damage 10
// with step 2 gives 16 at level 4.
int TowerArcher::damage() const {
  return _configArcher->damage + _configArcher->damageStepPerLevel * (level() - 1);
}

void TowerArcher::Attack(std::vector<engine::Ref<Enemy>> enemiesToAttack) {
  _archer->Attack(std::move(enemiesToAttack), damage());
}

void TowerArcher::SpecialAttack() {
  StartRoutine("AttackAoeCoroutine", AttackAoeCoroutine());
}

engine::Routine TowerArcher::AttackAoeCoroutine() {
  engine::Ref<engine::GameObject> bundle = _arrowsAoe;
  engine::Vector3 home{0.0f};
  // The bundle is optional and Validate does not ask for it; without one the waits still run, so
  // the volley keeps its timing.
  if (bundle) {
    home = bundle->transform().position();
    engine::TweenMoveY(bundle->transform(), home.y + kBundleRise, kBundleTime);
  }
  co_await engine::WaitSeconds{kBundleTime};
  // The volley: one arrow's sound a little lower and louder, for the many.
  engine::Audio::PlayOneShot("arrow", 1.0f, 0.0f, transform().position());
  engine::Audio::PlayOneShot("arrow", 0.8f, 0.25f, transform().position());
  auto& random = engine::Random::Global();
  for (int i = 0; i < _configArcher->arrowsForAreaAttack; ++i) {
    // Made in the world and then hung under the area, so the arrow keeps the template's own
    // rotation and size whatever the area's turn and spread.
    const engine::Transform& own = _aoeArrowPrefab->root().transform();
    engine::GameObject& arrow = engine::Instantiate(*_aoeArrowPrefab, own.position(), own.rotation());
    arrow.transform().SetParent(&_attackArea->transform(), true);
    // These offsets are local to the attack area, so its scale stretches them: at an x scale of 6,
    // the range -0.5 to 0.5 covers 6 units.
    const float x = random.Range(-0.5f, 0.5f);
    const float y = random.Range(-0.5f, 0.5f);
    const float z = random.Range(-10.0f, -8.0f);
    arrow.transform().SetLocalPosition({x, y, z});
    auto* aoe = arrow.GetComponent<ArrowAoe>();
    if (!aoe) throw engine::MissingReferenceError("the falling arrow template carries no ArrowAoe");
    aoe->damage = damage();
    aoe->MoveDown(_configArcher->arrowsAoeSpeed);
  }
  co_await engine::WaitSeconds{kBundleBack};
  // By now 0.5 seconds have passed and the 0.4 second rise is over, so the tween no longer moves
  // the bundle away from home.
  if (bundle) bundle->transform().SetPosition(home);
}

void TowerArcher::Validate() const {
  Tower::Validate();
  auto fail = [this](const char* field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_configArcher) fail("_configArcher", "no archer tower configuration is set");
  if (!_archer) fail("_archer", "no archer is set");
  if (!_aoeArrowPrefab) fail("_aoeArrowPrefab", "no falling arrow template is set");
  if (!_attackArea) fail("_attackArea", "the volley needs an attack area");
}

void TowerArcher::Bind(engine::Binder<TowerArcher>& b) {
  b.Base<Tower>();
  b.Field("_configArcher", &TowerArcher::_configArcher);
  b.Field("_archer", &TowerArcher::_archer);
  b.Field("_arrowsAoe", &TowerArcher::_arrowsAoe);
  b.Field("_aoeArrowPrefab", &TowerArcher::_aoeArrowPrefab);
  b.Property("_damage", &TowerArcher::damage);
}
