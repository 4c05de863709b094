/*
 * Holds the keyboard, mouse, touch and scripted-axis state that game code polls. The setters
 * record both the lasting state, such as a held key, and the changes seen since the last EndFrame.
 * EndFrame clears those changes, so it has to run after the frame's readers and before the next
 * frame's input is fed in.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/state/RunState.h"

namespace engine {

namespace {
struct State {
  // held lasts until release, while down keeps the keys newly pressed this frame.
  std::set<Key> held, down;
  std::map<Key, uint32_t> presses;
  bool mouse[3] = {false, false, false};
  bool mouseDown[3] = {false, false, false};
  bool mouseUp[3] = {false, false, false};
  Vector2 mouse_pos{0.0f};
  std::vector<Input::Touch> touches;
  Vector2 axis{0.0f};
  Input::TapHandler tap;
};
// Looked up through RunState on every call, so no reference to the state is cached in this code.
State& S() {
  return RunState::Get<State>();
}
}  // namespace

bool Input::GetKeyDown(Key k) {
  return S().down.count(k) > 0;
}
bool Input::GetKey(Key k) {
  return S().held.count(k) > 0;
}
bool Input::GetMouseButtonDown(int n) {
  // A button number outside 0 to 2 reads as not pressed instead of indexing past the array.
  return n >= 0 && n < 3 && S().mouseDown[n];
}
bool Input::GetMouseButton(int n) {
  return n >= 0 && n < 3 && S().mouse[n];
}
bool Input::GetMouseButtonUp(int n) {
  return n >= 0 && n < 3 && S().mouseUp[n];
}
Vector2 Input::mousePosition() {
  return S().mouse_pos;
}
const std::vector<Input::Touch>& Input::touches() {
  return S().touches;
}

// Names are case-sensitive and must match exactly: "W" is known, "w" gives Key::None.
Key Input::KeyFromName(const std::string& name) {
  static const std::unordered_map<std::string, Key> names = {{"F1", Key::F1},
                                                             {"F2", Key::F2},
                                                             {"F3", Key::F3},
                                                             {"F4", Key::F4},
                                                             {"F5", Key::F5},
                                                             {"F6", Key::F6},
                                                             {"F7", Key::F7},
                                                             {"F8", Key::F8},
                                                             {"F9", Key::F9},
                                                             {"F10", Key::F10},
                                                             {"F11", Key::F11},
                                                             {"F12", Key::F12},
                                                             {"Up", Key::Up},
                                                             {"Down", Key::Down},
                                                             {"Left", Key::Left},
                                                             {"Right", Key::Right},
                                                             {"W", Key::W},
                                                             {"A", Key::A},
                                                             {"S", Key::S},
                                                             {"D", Key::D},
                                                             {"Space", Key::Space},
                                                             {"Enter", Key::Enter},
                                                             {"Escape", Key::Escape},
                                                             {"Tab", Key::Tab},
                                                             {"Backspace", Key::Backspace},
                                                             {"0", Key::Alpha0},
                                                             {"1", Key::Alpha1},
                                                             {"2", Key::Alpha2},
                                                             {"3", Key::Alpha3},
                                                             {"4", Key::Alpha4},
                                                             {"5", Key::Alpha5},
                                                             {"6", Key::Alpha6},
                                                             {"7", Key::Alpha7},
                                                             {"8", Key::Alpha8},
                                                             {"9", Key::Alpha9}};
  auto it = names.find(name);
  return it == names.end() ? Key::None : it->second;
}

void Input::PressKey(Key k) {
  // Repeated presses of a held key are ignored: press, press, release, press counts as 2.
  if (!S().held.count(k)) {
    S().down.insert(k);
    ++S().presses[k];
  }
  S().held.insert(k);
}
// Unlike GetKeyDown, the count survives EndFrame, so comparing two readings reveals presses from
// frames in between. Reset starts it again at zero.
uint32_t Input::pressCount(Key k) {
  auto it = S().presses.find(k);
  return it == S().presses.end() ? 0u : it->second;
}
void Input::ReleaseKey(Key k) {
  // down is left alone, so a key pressed and released within one frame is still reported by
  // GetKeyDown.
  S().held.erase(k);
}
void Input::SetMouseButton(int n, bool d) {
  if (n < 0 || n >= 3) return;
  auto& s = S();
  // Edges are set only on a real change and do not cancel each other: a press and release in the
  // same frame makes both GetMouseButtonDown and GetMouseButtonUp true.
  if (d && !s.mouse[n]) s.mouseDown[n] = true;
  if (!d && s.mouse[n]) s.mouseUp[n] = true;
  s.mouse[n] = d;
}
void Input::SetMousePosition(Vector2 p) {
  S().mouse_pos = p;
}
void Input::SetTouches(std::vector<Touch> t) {
  // Replaces the whole list with the phases as given, without the merging done by SetTouch.
  S().touches = std::move(t);
}
void Input::SetTouch(int id, Vector2 position, Touch::Phase phase) {
  for (auto& t : S().touches)
    if (t.id == id) {
      t.position = position;
      // A touch that began this frame stays Began when it moves, so readers do not miss its start;
      // only Ended overrides it. Began then Moved reads as Began, while Began then Ended reads as
      // Ended.
      if (!(t.phase == Touch::Phase::Began && phase != Touch::Phase::Ended)) t.phase = phase;
      return;
    }
  S().touches.push_back({id, position, phase});
}
void Input::SetScriptedAxis(Vector2 axis) {
  S().axis = axis;
}
Vector2 Input::scriptedAxis() {
  return S().axis;
}

// Held keys, held buttons, positions and the scripted axis carry over to the next frame.
void Input::EndFrame() {
  auto& s = S();
  s.down.clear();
  for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
  auto& t = s.touches;
  // Ended touches have been visible for their frame and are dropped before the rest become
  // Stationary; in the other order their Ended mark would be lost and they would stay forever.
  t.erase(std::remove_if(t.begin(), t.end(), [](const Touch& x) { return x.phase == Touch::Phase::Ended; }),
          t.end());
  for (auto& x : t) x.phase = Touch::Phase::Stationary;
}

void Input::Reset() {
  // The tap handler is carried across the wipe, so it need not be installed again after a reset.
  auto tap = S().tap;
  S() = State{};
  S().tap = tap;
}

void Input::SetTapHandler(TapHandler h) {
  S().tap = std::move(h);
}
bool Input::Tap(GameObject& target) {
  // Without a handler the tap counts as not handled.
  return S().tap ? S().tap(target) : false;
}

}  // namespace engine
