#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

enum class Key {
  None,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  W,
  A,
  S,
  D,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9
};

/// Keyboard, pointer and touch state of the current frame, fed by the window or by the
/// runner's input script. "Down" states last for the frame in which they happened.
class Input {
 public:
  struct Touch {
    int id;
    Vector2 position;  // pixels, origin bottom-left
    enum class Phase { Began, Moved, Stationary, Ended } phase;
  };

  /// True in the frame in which the key went down.
  static bool GetKeyDown(Key k);
  /// True while the key is held.
  static bool GetKey(Key k);
  /// How many times the key went down since the start (or the last Reset). Code that runs
  /// less often than frames (a window drawing once for several steps) counts every press.
  static uint32_t pressCount(Key k);
  /// True in the frame in which mouse button n went down (0 = left / first touch).
  static bool GetMouseButtonDown(int n);
  /// True while mouse button n is held.
  static bool GetMouseButton(int n);
  /// True in the frame in which mouse button n was released.
  static bool GetMouseButtonUp(int n);
  /// Pointer position in pixels, origin bottom-left.
  static Vector2 mousePosition();
  /// Current touches. A touch is Began in its first frame, Moved or Stationary while held and
  /// Ended in the frame it lifted; EndFrame() ages Began/Moved to Stationary and drops Ended ones.
  static const std::vector<Touch>& touches();

  /// Key name as the input script writes it ("F2", "Up", "W"); Key::None when unknown.
  static Key KeyFromName(const std::string& name);

  // Feeding (window, runner, tests).
  /// The key went down (a "down" for this frame unless it was already held).
  static void PressKey(Key k);
  /// The key went up.
  static void ReleaseKey(Key k);
  /// Mouse button n went down or up (a "down"/"up" for this frame on a change).
  static void SetMouseButton(int n, bool down);
  /// Pointer position in pixels, origin bottom-left.
  static void SetMousePosition(Vector2 p);
  /// Replaces every touch.
  static void SetTouches(std::vector<Touch> t);
  /// Adds or updates one touch by id, as a window reports touch events one at a time. A touch
  /// that began this frame stays Began when it moves again before the frame runs.
  static void SetTouch(int id, Vector2 position, Touch::Phase phase);
  /// A scripted joystick direction (the runner's input script); the joystick adds it.
  static void SetScriptedAxis(Vector2 axis);
  static Vector2 scriptedAxis();
  /// Ends the frame: "down" and "up" states are cleared, touches age (see touches()).
  static void EndFrame();
  /// Forgets all state (tests).
  static void Reset();

  /// Presses a UI object by name, as a tap on it would; the UI layer installs the handler.
  /// Returns false (and the caller reports it) when nothing could take the tap.
  using TapHandler = std::function<bool(GameObject&)>;
  static void SetTapHandler(TapHandler h);
  static bool Tap(GameObject& target);
};

}  // namespace engine
