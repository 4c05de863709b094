/*
 * Copies an object hierarchy into a scene and, unless that scene is loading, wakes the copy.
 * CloneInto works in passes: CreateTree makes the objects, then the components are created, then
 * their fields are copied. A shared CopyContext records each original with its clone, and it must
 * be complete before fields are copied, or inner references would still point at the original. The
 * Instantiate overloads choose the scene and placement, and leave waking to Wake.
 */
#include "engine/content/Instantiate.h"

#include <stdexcept>

#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

struct Pair {
  const GameObject* src;
  GameObject* dst;
};

// The pair is added before the children are visited, so the root's pair is first and parents
// precede their children.
void CreateTree(const GameObject& src, Scene& scene, Transform* parent, CopyContext& ctx,
                std::vector<Pair>& pairs) {
  GameObject& dst = scene.CreateObject(src.name(), parent);
  dst.SetTag(src.tag());
  dst.SetLayer(src.layer());
  // The object's own flag is copied, not its state in the hierarchy, so an inactive parent does
  // not mark its children inactive.
  if (!src.activeSelf()) dst.SetActive(false);
  const Transform& st = src.transform();
  Transform& dt = dst.transform();
  dt.SetLocalPosition(st.localPosition());
  dt.SetLocalRotation(st.localRotation());
  dt.SetLocalScale(st.localScale());
  ctx.map[&src] = &dst;
  // Transforms are mapped here because the component pass in CloneInto skips them.
  ctx.map[&st] = &dt;
  pairs.push_back({&src, &dst});
  for (auto* ch : st.children()) CreateTree(ch->gameObject(), scene, &dt, ctx, pairs);
}

}  // namespace

GameObject& CloneInto(const GameObject& original, Scene& scene, Transform* parent) {
  CopyContext ctx;
  std::vector<Pair> pairs;
  // The earlier flag is kept and put back, so a clone made during a load does not end the loading
  // state.
  bool wasLoading = scene.loading();
  scene.SetLoading(true);
  CreateTree(original, scene, parent, ctx, pairs);
  // Components are created first for the whole tree, so that references between them can be
  // mapped when fields are copied.
  struct CompPair {
    const Component* src;
    Component* dst;
    const TypeInfo* info;
  };
  std::vector<CompPair> comps;
  for (auto& p : pairs) {
    for (auto& c : p.src->components()) {
      // CreateObject has already supplied the clone's transform, and CreateTree has filled it.
      if (dynamic_cast<const Transform*>(c.get())) continue;
      if (c->gameObject().destroyQueued()) continue;
      const TypeInfo* info = Registry::Get().FindByRtti(TypeOf(*c));
      if (!info || !info->create) {
        // The flag is restored by hand before the throw, because the normal reset at the end is
        // not reached.
        scene.SetLoading(wasLoading);
        throw std::logic_error("cannot clone '" + p.src->name() + "': its component of C++ type " +
                               TypeOf(*c).name() + " is not registered");
      }
      auto made = info->create();
      auto* comp = static_cast<Component*>(made.release());
      comp->SetName(p.dst->name());
      comp->SetEnabled(c->enabled());
      p.dst->AttachComponent(std::unique_ptr<Component>(comp));
      ctx.map[c.get()] = comp;
      comps.push_back({c.get(), comp, info});
    }
  }
  // With every component mapped, a field can refer to one that comes later in the tree.
  for (auto& cp : comps)
    for (auto& f : cp.info->fields)
      if (!f.readOnly && f.copy)
        f.copy(cp.info->fromObject(const_cast<Component*>(cp.src)), cp.info->fromObject(cp.dst), ctx);
  scene.SetLoading(wasLoading);
  return *pairs.front().dst;
}

namespace {
// All components are gathered before any wakes, so the walk is finished when their code runs. An
// inactive object is skipped along with everything below it.
GameObject& Wake(GameObject& root) {
  if (root.activeInHierarchy()) {
    std::vector<Component*> all;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (!t->gameObject().activeInHierarchy()) continue;
      for (auto& c : t->gameObject().components()) all.push_back(c.get());
      for (auto* ch : t->children()) stack.push_back(ch);
    }
    Engine::Instance().AwakeAndEnable(std::move(all));
  }
  return root;
}
}  // namespace

GameObject& Instantiate(const GameObject& original) {
  Scene& scene = Engine::Instance().activeScene();
  GameObject& go = CloneInto(original, scene, nullptr);
  // During a load the clone is returned unwoken.
  if (scene.loading()) return go;
  return Wake(go);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation) {
  Scene& scene = Engine::Instance().activeScene();
  GameObject& go = CloneInto(original, scene, nullptr);
  // Placement comes before waking, so components start at their final position and rotation.
  go.transform().SetPosition(position);
  go.transform().SetRotation(rotation);
  if (scene.loading()) return go;
  return Wake(go);
}

GameObject& Instantiate(const GameObject& original, Transform& parent) {
  Scene* scene = parent.gameObject().scene();
  // A parent that belongs to no scene gets its copy in the active one.
  if (!scene) scene = &Engine::Instance().activeScene();
  GameObject& go = CloneInto(original, *scene, &parent);
  if (scene->loading()) return go;
  return Wake(go);
}

GameObject& Instantiate(const Template& t) {
  return Instantiate(t.root());
}
GameObject& Instantiate(const Template& t, const Vector3& p, const Quaternion& r) {
  return Instantiate(t.root(), p, r);
}
GameObject& Instantiate(const Template& t, Transform& parent) {
  return Instantiate(t.root(), parent);
}

}  // namespace engine
