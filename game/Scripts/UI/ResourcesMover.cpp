/*
 * Runs a reward flight as one routine: Move starts MoveResources, which creates the icons,
 * scatters them, waits, sends them to the end target, hides them and then runs the callback. The
 * tweens run beside the routine, which keeps in step with them only by waiting for the same
 * durations it gave them. Validate demands the four references because the routine and the label
 * setter use them without a check.
 */
#include "Scripts/UI/ResourcesMover.h"

#include <string>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

void ResourcesMover::SetResourcesCount(int count) {
  _resourcesCountText->SetText(std::to_string(count));
}

void ResourcesMover::Move(std::function<void()> callback) {
  StartRoutine("MoveResources", MoveResources(std::move(callback)));
}

namespace {
// Re-parents a UI element so that it stays where it is on screen: the rect math places a
// child by its anchors, so keeping the world position alone would not do.
void ReparentKeepingScreenPlace(GameObject& icon, engine::Transform* parent) {
  const engine::Vector2 screen = engine::Screen::size();
  auto* rect = icon.GetComponent<engine::RectTransform>();
  // Without a RectTransform there are no anchors to work out, so keeping the world position is
  // enough.
  if (!rect) {
    icon.transform().SetParent(parent, true);
    return;
  }
  // Must be read before the parent changes, since the placement depends on the parent's rect.
  // SetPivotPosition then brings the icon back to this screen point under its new parent.
  const engine::Vector2 place = engine::RectTransform::PlacementOf(icon, screen).origin;
  icon.transform().SetParent(parent, false);
  rect->SetPivotPosition(place, screen);
}
}  // namespace

engine::Routine ResourcesMover::MoveResources(std::function<void()> callback) {
  std::vector<Ref<GameObject>> icons;
  auto& random = engine::Random::Global();
  for (int i = 0; i < _resourcesCount; ++i) {
    // A start target at the root has no parent; the icon is then created without one.
    engine::Transform* startParent = _startTarget->transform().parent();
    GameObject& icon = startParent ? engine::Instantiate(*_resourcePrefab, *startParent)
                                   : engine::Instantiate(*_resourcePrefab);
    // Under the end target's parent, the icon's local position and the target's share one space,
    // which the last tween relies on.
    ReparentKeepingScreenPlace(icon, _endTarget->transform().parent());
    const Vector3 p = icon.transform().localPosition();
    const float r1 = random.Range(-1.0f, 1.0f);
    const float r2 = random.Range(-1.0f, 1.0f);
    const float m = _randomMovementMultiplier;
    // With a multiplier of 100, r1 = 0.5 and r2 = -0.2, an icon at (10, 20) drifts to (60, 0); z
    // is kept.
    engine::TweenLocalMove(icon.transform(), Vector3{p.x + r1 * m, p.y + r2 * m, p.z}, _startMovementTime);
    icons.emplace_back(icon);
  }
  co_await engine::WaitSeconds{_startMovementTime};
  co_await engine::WaitSeconds{_delayTime};
  // Read after both waits, so a target that has moved during the scatter is met where it is now.
  const Vector3 end = _endTarget->transform().localPosition();
  // An icon whose Ref has gone empty during the waits is skipped.
  for (auto& icon : icons)
    if (icon) engine::TweenLocalMove(icon->transform(), end, _endMovementTime).SetEase(engine::Ease::InQuad);
  co_await engine::WaitSeconds{_endMovementTime};
  // Kept, not destroyed: the reward screen is left soon after and takes them with it.
  for (auto& icon : icons)
    if (icon) icon->SetActive(false);
  // Comes last, so the callback finds the icons already hidden. With _resourcesCount at 0 it still
  // runs, after the same waits.
  if (callback) callback();
}

void ResourcesMover::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_resourcePrefab) fail("_resourcePrefab", "no icon template is set");
  if (!_startTarget) fail("_startTarget", "no start rectangle is set");
  if (!_endTarget) fail("_endTarget", "no end rectangle is set");
  if (!_resourcesCountText) fail("_resourcesCountText", "no label is set");
}

void ResourcesMover::Bind(engine::Binder<ResourcesMover>& b) {
  b.Field("_resourcePrefab", &ResourcesMover::_resourcePrefab);
  b.Field("_startTarget", &ResourcesMover::_startTarget);
  b.Field("_endTarget", &ResourcesMover::_endTarget);
  b.Field("_resourcesCountText", &ResourcesMover::_resourcesCountText);
  b.Field("_randomMovementMultiplier", &ResourcesMover::_randomMovementMultiplier);
  b.Field("_resourcesCount", &ResourcesMover::_resourcesCount);
  b.Field("_startMovementTime", &ResourcesMover::_startMovementTime);
  b.Field("_delayTime", &ResourcesMover::_delayTime);
  b.Field("_endMovementTime", &ResourcesMover::_endMovementTime);
  b.Method("SetResourcesCount", &ResourcesMover::SetResourcesCount);
}
