/*
 * Answers whether the groups on an object and above it let it be used, in two ways that must stay
 * in step. The static call walks the hierarchy each time, while the chain keeps the groups with
 * their levels and rereads only their switches. Both climb upward and stop at the first locked
 * group.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/Codec.h"

namespace engine {

void CanvasGroup::Bind(Binder<CanvasGroup>& b) {
  b.Field("alpha", &CanvasGroup::alpha);
  b.Field("interactable", &CanvasGroup::interactable);
  b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
template <class F>
void ForEachGroup(const GameObject& go, F&& f) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      // Skipping here also keeps a disabled group from ending the climb through
      // ignoreParentGroups.
      if (!g->enabled()) continue;
      if (!f(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  bool ok = true;
  // The assignment is also the return value, so the first locked group ends the walk with ok
  // false.
  ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

const std::vector<CanvasGroupChain::Link>& CanvasGroupChain::Groups(const GameObject& go) {
  const uint64_t version = GameObject::hierarchyVersion();
  if (_object == &go && _version == version) return _groups;
  _groups.clear();
  uint32_t level = 0;
  for (const Transform* t = &go.transform(); t; t = t->parent(), ++level)
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      _groups.push_back({Ref<CanvasGroup>(g), level});
  _object = &go;
  _version = version;
  return _groups;
}

bool CanvasGroupChain::AllowsInteraction(const GameObject& go) {
  // ForEachGroup's walk over the cached groups: a level that has an enabled group ignoring its
  // parents is the last one looked at.
  bool stop = false;
  uint32_t level = 0;
  for (const Link& l : Groups(go)) {
    if (l.level != level) {
      // Tested only on a change of level, so groups sharing an object with an ignoring one still
      // count. Levels without groups have no links, so the level may jump, say from 0 to 3.
      if (stop) return true;
      level = l.level;
    }
    const CanvasGroup* g = l.group.get();
    if (!g || !g->enabled()) continue;  // a destroyed group counts for nothing, as a disabled one
    if (!g->interactable) return false;
    stop = stop || g->ignoreParentGroups;
  }
  return true;
}

}  // namespace engine
