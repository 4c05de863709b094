/*
 * Flattens the canvas hierarchies into one back-to-front list and uses it both for drawing and for
 * finding what a pointer hits. Collect walks the scenes and sorts the elements; CollectDrawItems
 * takes their graphics in that order, while Raycast reads the list backwards, from the front. Step
 * turns each frame's touches and mouse state into Press, Move and Release calls, which share the
 * _pointers map: Press adds an entry, Move updates it and Release removes it. Scripted taps go
 * through Tap, which needs neither a position nor a raycast.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

Color UiDrawItem::Modulate(Color c) const {
  Color t = graphic ? graphic->tint() : Color::White();
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
}

Color UiDrawItem::color() const {
  return Modulate(graphic ? graphic->color : Color::White());
}

UiSystem& UiSystem::Get() {
  return Engine::Instance().GetSystem<UiSystem>();
}

void UiSystem::Ensure() {
  if (Engine::HasInstance()) Engine::Instance().GetSystem<UiSystem>();
}

// ---------------------------------------------------------------- the walk

namespace {
struct WalkState {
  UiPlacement placement;
  int sortingOrder = 0;
  float alpha = 1.0f;
  bool blocks = true;
};

// Visits an object before its children, so children land later in the list and are drawn over it.
// A null `parent` means that no canvas has been found yet on this path; a disabled canvas ends the
// walk for its whole subtree, nested canvases included.
void Walk(GameObject& go, const WalkState* parent, Vector2 screen, std::vector<UiElement>& out) {
  if (!go.activeInHierarchy() || go.destroyQueued()) return;
  Canvas* canvas = go.GetComponent<Canvas>();
  WalkState st;
  if (!parent) {
    if (!canvas) {
      // Canvases may sit below plain holder objects.
      for (Transform* c : go.transform().children()) Walk(c->gameObject(), nullptr, screen, out);
      return;
    }
    if (!canvas->enabled()) return;
    st.placement = RectTransform::PlaceRoot(*canvas, screen);
    st.sortingOrder = canvas->sortingOrder;
  } else {
    if (canvas && !canvas->enabled()) return;
    // A copy, so what this object's canvas and groups change reaches its descendants but not its
    // siblings.
    st = *parent;
    st.placement = RectTransform::PlaceChild(parent->placement, go);
    if (canvas) st.sortingOrder = canvas->sortingOrder;
  }
  for (auto* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    float a = std::clamp(g->alpha, 0.0f, 1.0f);
    // A group alpha of 0.5 under an inherited 0.5 gives 0.25; with ignoreParentGroups it gives
    // 0.5, and the inherited blocking state is dropped as well.
    if (g->ignoreParentGroups) {
      st.alpha = a;
      st.blocks = g->blocksRaycasts;
    } else {
      st.alpha *= a;
      st.blocks = st.blocks && g->blocksRaycasts;
    }
  }
  out.push_back({&go, st.placement, st.sortingOrder, st.alpha, st.blocks});
  for (Transform* c : go.transform().children()) Walk(c->gameObject(), &st, screen, out);
}

bool IsRaycastTarget(const GameObject& go) {
  for (auto* g : go.GetComponents<Graphic>())
    if (g->enabled() && g->raycastTarget) return true;
  auto* j = go.GetComponent<VirtualJoystick>();
  return j && j->enabled();
}

bool Over(const Component& c, Vector2 pixel) {
  return RectTransform::PlacementOf(c.gameObject(), Screen::size()).pixelRect().Contains(pixel);
}
}  // namespace

std::vector<UiElement> UiSystem::Collect(Engine& engine, Vector2 screen) {
  std::vector<UiElement> out;
  for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
    for (Transform* root : s->roots()) Walk(root->gameObject(), nullptr, screen, out);
  // The sort must be stable: elements of equal sortingOrder keep the order of the walk, which
  // decides who is on top.
  std::stable_sort(out.begin(), out.end(),
                   [](const UiElement& a, const UiElement& b) { return a.sortingOrder < b.sortingOrder; });
  return out;
}

std::vector<UiDrawItem> UiSystem::CollectDrawItems(Engine& engine, Vector2 screen) {
  std::vector<UiDrawItem> items;
  for (const UiElement& e : Collect(engine, screen))
    for (auto* g : e.object->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      UiDrawItem it;
      it.graphic = g;
      it.placement = e.placement;
      it.rect = e.placement.worldSpace() ? e.placement.rect() : e.placement.pixelRect();
      it.sortingOrder = e.sortingOrder;
      it.alpha = e.alpha;
      items.push_back(it);
    }
  return items;
}

UiHit UiSystem::Raycast(Vector2 pixel) const {
  UiHit hit;
  if (!Engine::HasInstance()) return hit;
  auto elements = Collect(Engine::Instance(), Screen::size());
  // Back to front is the drawing order, so the reverse meets the topmost element first.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->placement.worldSpace() || !it->blocksRaycasts) continue;
    GameObject& go = *it->object;
    if (!IsRaycastTarget(go) || !it->placement.pixelRect().Contains(pixel)) continue;
    if (!hit.top) {
      hit.top = &go;
      // The nearest enabled control on the element or above it wins, and a Button is tested before
      // a joystick on the same object. The search stops at a button but the outer loop goes on, to
      // look for a joystick underneath.
      for (Transform* t = &go.transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (auto* b = o.GetComponent<Button>(); b && b->enabled()) {
          hit.button = b;
          break;
        }
        if (auto* j = o.GetComponent<VirtualJoystick>(); j && j->enabled()) {
          hit.joystick = j;
          return hit;
        }
      }
      continue;  // a plain element, or a button: a joystick further down may still take the press
    }
    // Reached only for elements below the top one. If a button has the press, this stick is merely
    // its fallback; otherwise it takes the press itself.
    if (auto* j = go.GetComponent<VirtualJoystick>(); j && j->enabled()) {
      (hit.button ? hit.joystickBelow : hit.joystick) = j;
      return hit;
    }
  }
  return hit;
}

// ---------------------------------------------------------------- routing

void UiSystem::Press(int id, Vector2 pixel) {
  UiHit h = Raycast(pixel);
  Pointer p;
  if (h.button) {
    // A non-interactable button leaves `p` empty, so neither it nor a joystick below reacts to
    // this press.
    if (h.button->IsInteractable()) {
      p.button = h.button;
      h.button->_pressed = true;
    }
    if (h.joystickBelow && p.button) {
      p.joystickBelow = h.joystickBelow;
      p.start = pixel;
    }
  } else if (h.joystick && !h.joystick->dragging()) {
    h.joystick->BeginDrag(id, pixel);
    if (h.joystick->dragging()) p.joystick = h.joystick;
  }
  // Stored even when nothing took the press, so that the pointer counts as tracked until its
  // release.
  _pointers[id] = p;
}

void UiSystem::Move(int id, Vector2 pixel) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;
  Pointer& p = it->second;
  // Sliding off a button cancels its press; over a stick, the slide is the stick's drag.
  if (VirtualJoystick* j = p.joystickBelow.get();
      j && p.button && !Over(*p.button, pixel) && !j->dragging()) {
    // The button is let go before the stick begins, so the release can no longer click it. The
    // drag starts at the point of the press, and the Drag call at the end of this method then
    // brings it to the current pixel in the same step.
    p.button->_pressed = false;
    p.button.Reset(nullptr);
    p.joystickBelow.Reset(nullptr);
    j->BeginDrag(id, p.start);
    if (j->dragging()) p.joystick.Reset(j);
  }
  // Without a stick to take over, the button keeps the pointer: sliding off clears the pressed
  // look, and sliding back on restores it.
  if (Button* b = p.button.get()) b->_pressed = b->IsInteractable() && Over(*b, pixel);
  if (VirtualJoystick* j = p.joystick.get()) j->Drag(id, pixel);
}

void UiSystem::Release(int id, Vector2 pixel) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;
  // Copied and erased before Click runs, so a click handler finds this pointer already gone from
  // the map.
  Pointer p = it->second;
  _pointers.erase(it);
  if (VirtualJoystick* j = p.joystick.get()) j->EndDrag(id);
  if (Button* b = p.button.get()) {
    b->_pressed = false;
    if (Over(*b, pixel)) b->Click();
  }
}

void UiSystem::Step(Phase, float) {
  // Copied: a click handler may feed Input while we walk.
  std::vector<Input::Touch> touches = Input::touches();
  std::set<int> seen;
  for (const auto& t : touches) {
    seen.insert(t.id);
    bool tracked = _pointers.count(t.id) > 0;
    switch (t.phase) {
      case Input::Touch::Phase::Began:
        if (tracked)
          Move(t.id, t.position);
        else
          Press(t.id, t.position);
        break;
      case Input::Touch::Phase::Moved:
      case Input::Touch::Phase::Stationary:
        Move(t.id, t.position);
        break;
      case Input::Touch::Phase::Ended:
        // A touch that began and ended between two frames is still a tap.
        if (!tracked)
          Press(t.id, t.position);
        else
          Move(t.id, t.position);
        Release(t.id, t.position);
        break;
    }
  }
  // Touches that vanished without ending are cancelled: no click.
  std::vector<int> lost;
  // Ids below 0 are skipped because the mouse is never among the touches. The ids are gathered
  // first, since Release erases from the map being looped over.
  for (auto& [id, p] : _pointers)
    if (id >= 0 && !seen.count(id)) lost.push_back(id);
  // A position this far away lies outside the button, so Release clears its pressed state without
  // a click, and still ends a joystick drag.
  for (int id : lost) Release(id, Vector2{-1e9f, -1e9f});

  Vector2 m = Input::mousePosition();
  bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
  bool tracked = _pointers.count(kMousePointer) > 0;
  // The button is down now but also went up during the frame: the old press is completed first,
  // then a new one starts at the same position.
  if (held && down && up) {
    // Released and pressed again since the last frame.
    if (tracked) Release(kMousePointer, m);
    Press(kMousePointer, m);
    return;
  }
  if (down && !tracked) Press(kMousePointer, m);
  // Looked up again because Press may just have added the entry. A click that fits inside one
  // frame (down and up, not held) is thus pressed above and released below in the same step.
  tracked = _pointers.count(kMousePointer) > 0;
  if (tracked && held) Move(kMousePointer, m);
  if (tracked && !held) Release(kMousePointer, m);
}

// ---------------------------------------------------------------- taps

bool UiSystem::Tap(GameObject& target) {
  if (!target.activeInHierarchy() || target.destroyQueued()) return false;
  // Disabled buttons are passed over in favour of one further up; the first enabled one decides
  // the result, even if its Click returns false.
  for (Transform* t = &target.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->enabled()) return b->Click();
  return false;
}

void UiSystem::InstallTapHandler() {
  Input::SetTapHandler([](GameObject& go) { return Tap(go); });
}

}  // namespace engine
