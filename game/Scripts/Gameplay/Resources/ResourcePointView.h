#pragma once
#include <vector>

#include "Scripts/Gameplay/Resources/PartStack.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class Character;

/// How a resource point shows what happens to it, kept apart from its rules: a struck part
/// shakes, a broken part is thrown off as a falling, tumbling, fading copy instead of
/// vanishing, and a point that grows back springs past its size and settles, part after part. It watches its
/// point once a frame after the strikes of that frame, so the point needs to know nothing about it; parts
/// already broken when the point is set up (a saved point) go quietly.
class ResourcePointView : public engine::Component {
 public:
  /// The watched point (a ResourcePoint); its own object's point when unset.
  engine::Ref<PartStack> _point;
  /// Largest sideways sway of a struck part, in units, and its tilt in degrees.
  float shakeDistance = 0.12f;
  float shakeAngle = 7.0f;
  /// Seconds a shake lasts.
  float shakeDuration = 0.35f;
  /// How far past its size a regrown part springs (0.2 = a fifth), and for how long it wobbles.
  float growOvershoot = 0.2f;
  float growDuration = 0.6f;

  void Start() override;
  void LateUpdate() override;

  static void Bind(engine::Binder<ResourcePointView>& b);

 private:
  struct PartState {
    engine::Vector3 restPosition{0.0f};
    engine::Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 restScale{1.0f};
    float shakeLeft = 0.0f;
    bool growing = false;
    float growAge = 0.0f;  // seconds since the regrowth reached this part (negative: not yet)
    float strength = 1.0f;
  };
  void Watch();
  void Shake(size_t part, float strength);
  void ThrowOff(size_t part);
  void ApplyShakes();
  void ApplyGrowth();

  engine::Ref<Character> _character;
  bool _watching = false;
  int _lastHits = 0;
  std::vector<int> _lastHp;
  std::vector<PartState> _parts;
  int _broken = 0;  // parts thrown off so far, counted from 0 (varies the throw)
};
