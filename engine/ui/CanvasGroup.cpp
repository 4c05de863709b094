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
  ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

}  // namespace engine
