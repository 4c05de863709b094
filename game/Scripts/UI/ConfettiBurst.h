#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Vector.h"

/// Throws its child pieces (small images) up from where they were authored each time it is
/// switched on: each flies out with its own speed, falls, flutters by turning its width over,
/// and fades out over the last part of `_lifetime`, when the next throw starts. Seeded by the object's place
/// in the interface, so a run looks the same every time.
class ConfettiBurst : public engine::Component {
 public:
  static void Bind(engine::Binder<ConfettiBurst>& b);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Launch();

  float _speed = 1400.0f;    // interface units per second at launch, the most a piece gets
  float _spread = 70.0f;     // degrees either side of straight up
  float _gravity = 2200.0f;  // interface units per second squared
  float _lifetime = 2.6f;
  float _flutter = 9.0f;  // turns of the width per second, at most

  struct Piece {
    engine::Vector2 start{0.0f};
    engine::Vector2 velocity{0.0f};
    float phase = 0.0f, flutter = 0.0f, alpha = 1.0f;
    bool known = false;
  };
  std::vector<Piece> _pieces;
  float _age = 0.0f;
  engine::Random _random;
};
