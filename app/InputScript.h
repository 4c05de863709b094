#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

/// A timed input script for headless runs: a JSON array of steps such as
/// {"at":0.5,"joystick":[0,1]}, {"at":2,"key":"F2"}, {"at":3,"tap":"UpgradeButton"},
/// {"at":4,"pause":true}, {"at":6,"quit":true}. `at` is in seconds of run time.
class InputScript {
 public:
  struct Step {
    double at = 0.0;
    enum class Kind { Joystick, Key, Tap, Pause, Quit } kind = Kind::Quit;
    engine::Vector2 axis{0.0f};
    engine::Key key = engine::Key::None;
    std::string keyName;
    std::string target;
    bool flag = false;
  };

  /// Parses and checks a script; throws engine::ContentError naming the file and the step.
  static InputScript Parse(const std::string& text, const std::string& fileName);
  static InputScript Load(const std::string& path);

  /// Steps due at or before `time` that have not been taken yet, in script order.
  std::vector<Step> TakeDue(double time);
  bool empty() const { return _steps.empty(); }
  size_t size() const { return _steps.size(); }

 private:
  std::vector<Step> _steps;
  size_t _next = 0;
};
