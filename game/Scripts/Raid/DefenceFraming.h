#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine
class CameraFollow;
class RaidManager;

/// Frames the defence while a raid has enemies on the road: the follow camera keeps the
/// character, the castle gate and the enemy closest to it in view, pulling back along its
/// own line of sight and shifting sideways as little as that takes, and comes back in once
/// the road is clear. Shortly before a wave walks in, the road's start takes the enemy's place.
/// The camera keeps its angle and field of view; only its place moves, eased and never faster
/// than the character walks, so the view glides rather than jumps. The screen's top band (the
/// raid's panels) and its edges are kept clear by the margins.
class DefenceFraming : public engine::Component {
 public:
  /// Fractions of the screen kept clear at each edge.
  float _marginSide = 0.1f;
  float _marginTop = 0.25f;
  /// The top band is the same height in reference pixels, so a wide screen gives it more of itself.
  float _marginTopLandscape = 0.34f;
  float _marginBottom = 0.14f;
  /// The farthest the camera pulls back along its line of sight.
  float _maxPullBack = 45.0f;
  /// World units per second the framed camera may move at; 0: the character's walking speed.
  float _maxSpeed = 0.0f;
  /// Per second: the fraction of its gap to the wanted place the framed camera closes.
  float _easing = 4.0f;
  /// Seconds before a wave walks in that the camera turns to the road's start.
  float _waveLeadTime = 3.0f;
  /// Half the width of the ground kept in view around the leading enemy, so the frame has
  /// room for the steps it takes while the camera catches up.
  float _enemyRoom = 1.5f;

  /// Camera position minus the follow's own position that frames the points (world units),
  /// for a camera of this rotation, vertical field of view (degrees) and aspect standing at
  /// `resting`; the points are what must stay on screen.
  static engine::Vector3 ShiftToFrame(const std::vector<engine::Vector3>& points, engine::Vector3 resting,
                                      const engine::Quaternion& rotation, float fieldOfView, float aspect,
                                      float marginSide, float marginTop, float marginBottom,
                                      float maxPullBack);

  /// The castle's gate: what the enemies walk to (the castle itself when it has no gate).
  const engine::Transform* gate() const { return _gate.get(); }
  /// The live enemy nearest the gate, or nullptr when the road is clear.
  static const engine::Transform* LeadingEnemy(const engine::Scene* scene, engine::Vector3 gate);
  engine::Vector3 shift() const { return _shift; }
  engine::Vector3 wantedShift() const { return _wanted; }

  void Validate() const override;

  static void Bind(engine::Binder<DefenceFraming>& b);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<CameraFollow> _follow;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Transform> _gate;
  engine::Ref<RaidManager> _raid;
  /// Where the framed camera would stand without its lead: the follow's place plus the shift.
  engine::Vector3 _at{0.0f};
  bool _framing = false;
  engine::Vector3 _shift{0.0f};
  engine::Vector3 _wanted{0.0f};
};
