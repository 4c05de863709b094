#include "Scripts/UI/HpBar.h"

#include <algorithm>

#include "engine/content/Codec.h"
#include "engine/tween/TweenFill.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kMoveTime = 0.1f;
}  // namespace

void HpBar::TakeDamage(float damage) {
  // Dropped rather than queued: a hidden bar shows whatever its owner sets when it is shown.
  if (!isActiveAndEnabled()) return;
  // Read from a fill that may still be moving (or not yet moved, when the ghost goes first),
  // so hits faster than the animation can show less than was dealt.
  const float target = _fg->fillAmount - damage / startHp;
  StartRoutine("MoveHpSliders", MoveHpSliders(target));
}

void HpBar::MoveTo(float fraction) {
  if (!isActiveAndEnabled()) return;
  StartRoutine("MoveHpSliders", MoveHpSliders(fraction));
}

void HpBar::StopMoving() {
  // A fill still sliding from an earlier hit would otherwise overwrite the value set now: a
  // building spent and bought again within the slide showed an empty bar at full endurance.
  StopRoutine("MoveHpSliders");
  auto& tweens = engine::TweenManager::Current();
  tweens.KillTweensOf(*_fg);
  if (_bgWhite) tweens.KillTweensOf(*_bgWhite);
}

void HpBar::SetHp(float damage) {
  StopMoving();
  const float fill = -damage / startHp;
  _fg->SetFillAmount(fill);
  if (_bgWhite) _bgWhite->SetFillAmount(fill);
}

void HpBar::ResetView() {
  StopMoving();
  _fg->SetFillAmount(1.0f);
  if (_bgWhite) _bgWhite->SetFillAmount(1.0f);
}

engine::Routine HpBar::MoveHpSliders(float hp) {
  const float target = std::clamp(hp, 0.0f, 1.0f);
  engine::Ref<engine::Image> first = _bgWhiteMoveFirst ? _bgWhite : _fg;
  engine::Ref<engine::Image> second = _bgWhiteMoveFirst ? _fg : _bgWhite;
  engine::TweenFill(*first, target, kMoveTime);
  if (!_bgWhite) co_return;
  co_await engine::WaitSeconds{_bgWhiteMoveDelay};
  engine::TweenFill(*second, target, kMoveTime);
}

void HpBar::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_fg) fail("_fg", "no foreground image is set");
  if (_bgWhiteMoveFirst && !_bgWhite) fail("_bgWhite", "the ghost moves first, so it needs its image");
}

void HpBar::Bind(engine::Binder<HpBar>& b) {
  b.Field("_fg", &HpBar::_fg);
  b.Field("_bgWhite", &HpBar::_bgWhite);
  b.Field("_bgWhiteMoveDelay", &HpBar::_bgWhiteMoveDelay);
  b.Field("_bgWhiteMoveFirst", &HpBar::_bgWhiteMoveFirst);
  b.Field("startHp", &HpBar::startHp);
  b.Method("TakeDamage", &HpBar::TakeDamage);
  b.Method("SetHp", &HpBar::SetHp);
  b.Method("ResetView", &HpBar::ResetView);
}
