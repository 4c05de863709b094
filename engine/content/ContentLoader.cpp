/*
 * Turns parsed JSON nodes into objects of a scene. BuildObjects walks a list and BuildNode makes
 * each object, fresh or cloned from a template, then applies its id, tag, layer, transform and
 * components, and calls BuildObjects again for the children. Problems are gathered in the
 * ReadContext with their path while building goes on, so one load can report many; a template
 * cycle throws at once. RunDeferred belongs after building, since a reference may name an object
 * made later, and ThrowIfErrors comes last.
 */
#include "engine/content/ContentLoader.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Errors.h"

namespace engine {

namespace {

void ReadTransform(Transform& t, const Json& j, ReadContext& c) {
  ReadContext::Scope s(c, "transform");
  if (!j.is_object()) return c.Expected("an object {\"position\", \"rotation\", \"scale\"}", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    ReadContext::Scope k(c, it.key());
    if (it.key() == "position") {
      Vector3 p = t.localPosition();
      Codec<Vector3>::Read(p, it.value(), c);
      t.SetLocalPosition(p);
    } else if (it.key() == "rotation") {
      // Starts from zero, not from the present rotation: 90 gives the angles (0, 90, 0) and drops
      // any tilt a template copy had.
      Vector3 e{0.0f};
      // A lone number turns the object about the up axis, as nearly everything placed on the
      // ground is turned.
      if (it.value().is_number()) {
        if (!JsonText::ToFloat(it.value(), e.y)) c.Expected(JsonText::kFloatRange, it.value());
      } else {
        Codec<Vector3>::Read(e, it.value(), c);
      }
      t.SetLocalEulerAngles(e);
    } else if (it.key() == "scale") {
      if (it.value().is_number()) {
        float f = 1.0f;
        if (JsonText::ToFloat(it.value(), f))
          t.SetLocalScale({f, f, f});
        else
          c.Expected(JsonText::kFloatRange, it.value());
      } else {
        Vector3 sc = t.localScale();
        Codec<Vector3>::Read(sc, it.value(), c);
        t.SetLocalScale(sc);
      }
    } else {
      c.Error("unknown transform key " + JsonText::Quote(it.key()) + " (position, rotation, scale)");
    }
  }
}

void BuildComponent(GameObject& go, const Json& j, ReadContext& c) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return c.Expected("a component {\"type\": \"Name\", ...fields}", j);
  std::string type = j["type"].get<std::string>();
  const TypeInfo* info = Registry::Get().Find(type);
  // Binder's Setup leaves create null for abstract classes and those without a default
  // constructor, so they are reported like an unknown name. The kind test is what makes the
  // static_cast to Component below valid.
  if (!info || info->kind != TypeInfo::Kind::Component || !info->create) {
    ReadContext::Scope s(c, "type");
    return c.Error("unknown component type " + JsonText::Quote(type));
  }
  auto made = info->create();
  auto* comp = static_cast<Component*>(made.release());
  go.AttachComponent(std::unique_ptr<Component>(comp));
  if (j.contains("enabled")) {
    ReadContext::Scope s(c, "enabled");
    bool e = true;
    Codec<bool>::Read(e, j["enabled"], c);
    comp->SetEnabled(e);
  }
  ReadFields(*info, info->fromObject(comp), j, c, {"type", "enabled"});
}

const std::vector<std::string> kObjectKeys = {"id",        "name",       "tag",      "layer",   "active",
                                              "transform", "components", "children", "template"};

void BuildNode(const Json& n, Scene& scene, Transform* parent, ReadContext& c,
               std::vector<GameObject*>* built) {
  if (!n.is_object()) return c.Expected("an object node", n);
  for (auto it = n.begin(); it != n.end(); ++it) {
    bool known = false;
    for (auto& k : kObjectKeys) known = known || k == it.key();
    if (!known) {
      ReadContext::Scope s(c, it.key());
      c.Error("unknown object key " + JsonText::Quote(it.key()));
    }
  }
  std::string name = "GameObject";
  if (n.contains("name")) {
    ReadContext::Scope s(c, "name");
    Codec<std::string>::Read(name, n["name"], c);
  }
  GameObject* go = nullptr;
  if (n.contains("template")) {
    ReadContext::Scope s(c, "template");
    const Json& t = n["template"];
    // Asked before Resolve, because resolving may load the template, and that is where a chain
    // would close on itself. The '@' is cut off first: "@templates/crate" is looked up as
    // "templates/crate".
    if (t.is_string() && c.assets && t.get_ref<const std::string&>().rfind('@', 0) == 0) {
      std::string cycle = c.assets->TemplateCycle(t.get_ref<const std::string&>().substr(1));
      if (!cycle.empty())
        throw TemplateCycleError(c.Where() + ": a template cannot contain itself: " + cycle);
    }
    std::string err;
    Object* o =
        t.is_string() ? c.Resolve(t.get<std::string>(), typeid(Template), false, false, err) : nullptr;
    auto* tpl = dynamic_cast<Template*>(o);
    // Covers both a failed resolve, where o is null, and an asset of another class. The node is
    // dropped whole: it yields no object, no id and no entry in built.
    if (!tpl) {
      c.Error(t.is_string() ? (err.empty() ? "not a template: " + JsonText::Quote(t.get<std::string>()) : err)
                            : "expected a template reference \"@templates/name\"");
      return;
    }
    go = &CloneInto(tpl->root(), scene, parent);
    if (n.contains("name")) go->SetName(name);
    // A copy may add components to its root (a decoration that also blocks the way), never
    // children: what the template holds stays written in the template.
    if (n.contains("children"))
      c.Error("a template copy takes only name, id, tag, layer, active, transform and added components");
  } else {
    go = &scene.CreateObject(name, parent);
  }
  // The recursion for children passes null, so the list gets the objects of the outermost nodes
  // and not their descendants.
  if (built) built->push_back(go);
  if (n.contains("id")) {
    ReadContext::Scope s(c, "id");
    if (!n["id"].is_string()) {
      c.Expected("a text id", n["id"]);
    } else if (c.ids) {
      auto id = n["id"].get<std::string>();
      // With a repeated id the map keeps the first object; the later one is still built but is not
      // reachable by that id.
      if (c.ids->count(id))
        c.Error("duplicate id " + JsonText::Quote(id));
      else
        (*c.ids)[id] = go;
    }
  }
  if (n.contains("tag")) {
    ReadContext::Scope s(c, "tag");
    std::string tag;
    Codec<std::string>::Read(tag, n["tag"], c);
    if (!tag.empty()) go->SetTag(tag);
  }
  if (n.contains("layer")) {
    ReadContext::Scope s(c, "layer");
    const Json& l = n["layer"];
    // Compared as 64 bits before the cast to int: 4294967296 is turned down here instead of being
    // narrowed to 0.
    if (!l.is_number_integer() || l.get<int64_t>() < 0 || l.get<int64_t>() >= GameObject::kLayerCount)
      c.Expected("a layer number from 0 to " + std::to_string(GameObject::kLayerCount - 1), l);
    else
      go->SetLayer(static_cast<int>(l.get<int64_t>()));
  }
  if (n.contains("transform")) ReadTransform(go->transform(), n["transform"], c);
  if (n.contains("components")) {
    ReadContext::Scope s(c, "components");
    const Json& cs = n["components"];
    if (!cs.is_array()) {
      c.Expected("a list of components", cs);
    } else {
      for (size_t i = 0; i < cs.size(); ++i) {
        ReadContext::Scope si(c, "[" + std::to_string(i) + "]");
        BuildComponent(*go, cs[i], c);
      }
    }
  }
  if (n.contains("children") && !n.contains("template")) {
    ReadContext::Scope s(c, "children");
    ContentLoader::BuildObjects(n["children"], scene, &go->transform(), c, nullptr);
  }
  // Applied once components and children are in place, so the switch acts on the finished object.
  if (n.contains("active")) {
    ReadContext::Scope s(c, "active");
    bool a = true;
    Codec<bool>::Read(a, n["active"], c);
    go->SetActive(a);
  }
  // Runs after the last component is added, so added ones and those cloned from a template alike
  // carry the object's final name.
  for (auto& comp : go->components()) comp->SetName(go->name());
}

}  // namespace

void ContentLoader::BuildObjects(const Json& nodes, Scene& scene, Transform* parent, ReadContext& ctx,
                                 std::vector<GameObject*>* built) {
  if (!nodes.is_array()) return ctx.Expected("a list of objects", nodes);
  for (size_t i = 0; i < nodes.size(); ++i) {
    ReadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
    BuildNode(nodes[i], scene, parent, ctx, built);
  }
}

void ContentLoader::RunDeferred(ReadContext& ctx) {
  while (!ctx.deferred.empty()) {
    // Taking the batch out leaves ctx.deferred free to grow while it runs; appending to the vector
    // being walked could invalidate the loop. If one of three fix-ups adds two more, the next pass
    // runs those two.
    auto batch = std::move(ctx.deferred);
    ctx.deferred.clear();
    for (auto& f : batch) f();
  }
}

void ContentLoader::ThrowIfErrors(const std::vector<std::string>& errors) {
  if (errors.empty()) return;
  std::string all;
  for (auto& e : errors) all += (all.empty() ? "" : "\n") + e;
  throw ContentError(all);
}

void ContentLoader::ReadAssetFields(Object& asset, const Json& j, ReadContext& ctx) {
  // typeid of a polymorphic reference gives the object's real class, so a derived asset gets its
  // own fields read.
  const TypeInfo* info = Registry::Get().FindByRtti(typeid(asset));
  if (!info) return ctx.Error("asset type is not registered");
  // Field readers cast self from void* straight to the bound class, so the pointer must come from
  // fromObject; the Object address may differ.
  ReadFields(*info, info->fromObject(&asset), j, ctx, {"type"});
}

}  // namespace engine
