/*
 * Carries the state of reading, writing and copying content, and moves field values between JSON
 * and objects. ReadFields drives a read: it matches each key to a registered field, whose reader
 * reports problems through the ReadContext and may queue work in its deferred list. Resolve turns
 * reference text into an object, and event listeners call it only from that queue, when the id
 * table has been filled. WriteFields and RefText produce the state dump, while event copying
 * redirects targets through the CopyContext map.
 */
#include "engine/content/Contexts.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/Template.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Short text and numbers are shown by value, lists and objects only by kind, which keeps a message
// small. Every number kind takes the default branch.
std::string JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return "the text " + JsonText::Brief(j);
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "the number " + j.dump();
  }
}

// Index parts attach without a dot: the parts "objects", "[2]", "name" give "objects[2].name".
// Each part is cut separately, so a huge key cannot swamp the message.
std::string ReadContext::Where() const {
  std::string p;
  for (auto& part : path) {
    if (!p.empty() && part[0] != '[') p += '.';
    p += JsonText::Cut(part, 64);
  }
  return file + ": " + (p.empty() ? "(top)" : p);
}

void ReadContext::Expected(const std::string& what, const Json& got) {
  Error("expected " + what + ", got " + JsonKind(got));
}

// Without an error list the first problem throws. With one, entries 0 to 199 are messages, the
// next is the closing note, and at size 201 neither branch matches, so later problems are dropped.
void ReadContext::ErrorAt(const std::string& where, const std::string& message) {
  std::string line = where + ": " + message;
  if (!errors) throw ContentError(line);
  // A file broken everywhere (a million unknown keys) must not fill the memory with messages.
  if (errors->size() < kMaxErrors)
    errors->push_back(line);
  else if (errors->size() == kMaxErrors)
    errors->push_back(file + ": more problems left unlisted");
}

namespace {
/// The object reached from `root` by a "Child/Grandchild" path of names, or nullptr.
GameObject* FindBelow(GameObject& root, const std::string& path) {
  // For "A/B" the first round looks up "A" and moves start to 2, the second looks up "B" and stops
  // for want of a slash. A missing name sets at to null and ends the walk.
  GameObject* at = &root;
  size_t start = 0;
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string name =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* child = at->transform().Find(name);
    at = child ? &child->gameObject() : nullptr;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}
}  // namespace

// The first character picks the route, and at least one more must follow, so a bare "#" or "@"
// gets the format message at the end. Failures return null with err set, apart from a template
// cycle, which is thrown.
Object* ReadContext::Resolve(const std::string& text, const std::type_info& want, bool wantGameObject,
                             bool wantComponent, std::string& err) {
  if (text.size() > 1 && text[0] == '#') {
    std::string id = text.substr(1), typeName;
    // The type is split off before the child path: "#door/Hinge:Light" gives the type "Light",
    // then the id "door" and the path "Hinge".
    if (auto colon = id.find(':'); colon != std::string::npos) {
      typeName = id.substr(colon + 1);
      id = id.substr(0, colon);
    }
    if (!ids) {
      err = "reference " + JsonText::Quote(text) + " cannot be used here (no objects in this file)";
      return nullptr;
    }
    // "#id/Child/Grandchild" reaches into an object by child names, so a scene can point at a
    // part of a template copy it placed (whose own ids stay private to the copy).
    std::string below;
    if (auto slash = id.find('/'); slash != std::string::npos) {
      below = id.substr(slash + 1);
      id = id.substr(0, slash);
    }
    auto it = ids->find(id);
    if (it == ids->end()) {
      err = "no object with id " + JsonText::Quote(id) + " in this file";
      return nullptr;
    }
    GameObject* go = it->second;
    if (!below.empty()) {
      go = FindBelow(*go, below);
      if (!go) {
        err = "no object " + JsonText::Quote(below) + " under id " + JsonText::Quote(id);
        return nullptr;
      }
    }
    // A type written in the text takes precedence over the one the field wants.
    if (!typeName.empty()) {
      if (typeName == "GameObject") return go;
      const TypeInfo* t = Registry::Get().Find(typeName);
      if (!t || t->kind != TypeInfo::Kind::Component) {
        err =
            "unknown component type " + JsonText::Quote(typeName) + " in reference " + JsonText::Quote(text);
        return nullptr;
      }
      // An exact match is sought over all components first, so a subclass attached earlier does
      // not hide a component of the named type itself.
      for (auto& c : go->components())
        if (Registry::Get().FindByRtti(TypeOf(*c)) == t) return c.get();
      // A subclass of the named type counts too.
      for (auto& c : go->components())
        if (t->fromObject(c.get())) return c.get();
      err = "object " + JsonText::Quote(id) + " has no " + typeName + " component";
      return nullptr;
    }
    if (wantGameObject || !wantComponent) return go;
    // The field's type picks the component.
    for (auto& c : go->components()) {
      // The first component that converts to the wanted type is taken, in the order of the
      // object's list. Text with ":Type" can choose another.
      const TypeInfo* wantInfo = Registry::Get().FindByRtti(want);
      if (wantInfo && wantInfo->fromObject && wantInfo->fromObject(c.get())) return c.get();
    }
    const TypeInfo* wantInfo = Registry::Get().FindByRtti(want);
    err = "object " + JsonText::Quote(id) + " has no " +
          (wantInfo ? wantInfo->name : std::string("matching")) + " component";
    return nullptr;
  }
  if (text.size() > 1 && text[0] == '@') {
    if (!assets) {
      err = "asset reference " + JsonText::Quote(text) + " cannot be resolved without a content folder";
      return nullptr;
    }
    // Ordinary load failures become err, so the caller can add its own position. A cycle passes
    // through as an exception; its handler stands first because handlers are tried in order.
    try {
      return &assets->Load(text.substr(1));
    } catch (const TemplateCycleError&) {
      throw;
    } catch (const ContentError& e) {
      err = e.what();
      return nullptr;
    }
  }
  err = "expected a reference \"#id\" or \"@folder/name\", got " + JsonText::Quote(text);
  return nullptr;
}

// A null reference becomes JSON null. Scene objects are written as hierarchy paths, not as "#id",
// so Resolve does not read those back. An asset with no known path falls back to its name.
Json WriteContext::RefText(const Object* o) {
  if (!o) return nullptr;
  if (auto* go = dynamic_cast<const GameObject*>(o)) return go->path();
  if (auto* c = dynamic_cast<const Component*>(o)) {
    const TypeInfo* t = Registry::Get().FindByRtti(typeid(*c));
    return c->gameObject().path() + ":" + (t ? t->name : std::string("?"));
  }
  if (auto* db = AssetDatabase::Current()) {
    std::string p = db->PathOf(o);
    if (!p.empty()) return "@" + p;
  }
  return "@" + o->name();
}

// ---------------------------------------------------------------- fields

void ReadFields(const TypeInfo& info, void* self, const Json& j, ReadContext& c,
                const std::vector<std::string>& skipKeys) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool skip = false;
    for (auto& k : skipKeys) skip = skip || k == it.key();
    if (skip) continue;
    const FieldInfo* f = info.FindField(it.key());
    ReadContext::Scope s(c, it.key());
    // A read-only field counts as unknown here and is left out of the suggested names, although
    // WriteFields still dumps it.
    if (!f || f->readOnly) {
      std::string known;
      for (auto& fi : info.fields)
        if (!fi.readOnly) known += (known.empty() ? "" : ", ") + fi.name;
      c.Error("unknown field " + JsonText::Quote(it.key()) + " of " + info.name +
              (known.empty() ? " (it has no authored fields)" : " (fields: " + known + ")"));
      continue;
    }
    f->read(self, it.value(), c);
  }
  // Only the presence of the key counts, so a required field whose value was rejected above is not
  // reported a second time as missing.
  for (auto& f : info.fields)
    if (f.required && !j.contains(f.name)) {
      ReadContext::Scope s(c, f.name);
      c.Error("missing field \"" + f.name + "\" of " + info.name + " (it must be given)");
    }
}

// A field that fails to write leaves its error text in its place, so the rest of the dump
// survives.
Json WriteFields(const TypeInfo& info, const void* self, WriteContext& w) {
  Json o = Json::object();
  for (auto& f : info.fields) {
    try {
      o[f.name] = f.write(self, w);
    } catch (const std::exception& e) {
      o[f.name] = std::string("<error: ") + e.what() + ">";
    }
  }
  return o;
}

// ---------------------------------------------------------------- events

void Codec<Event>::Read(Event& v, const Json& j, ReadContext& c) {
  if (!j.is_array()) return c.Expected("a list of listeners [{\"target\", \"method\", \"arg\"}]", j);
  v.authored().clear();
  // There is one slot for each JSON entry, rejected ones included, so index i means the same
  // listener in the list and in the deferred step.
  v.authored().resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Scope s(c, "[" + std::to_string(i) + "]");
    const Json& l = j[i];
    if (!l.is_object() || !l.contains("target") || !l.contains("method") || !l["method"].is_string() ||
        !l["target"].is_string()) {
      c.Expected("a listener {\"target\": \"#id\", \"method\": \"Name\"}", l);
      continue;
    }
    for (auto it = l.begin(); it != l.end(); ++it)
      if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
        c.Error("unknown listener key " + JsonText::Quote(it.key()));
    std::string text = l["target"].get<std::string>();
    std::string method = l["method"].get<std::string>();
    // An absent "arg" and an explicit null are treated alike, as no argument.
    Json arg = l.contains("arg") ? l["arg"] : Json(nullptr);
    // The position is captured as text now, because the path scopes will be gone when the deferred
    // step runs.
    std::string where = c.Where();
    ReadContext* ctx = &c;
    Event* ev = &v;
    // The target may be an object not built yet, so the lookup waits. The step holds plain
    // pointers to the event and the context: both must stay at their addresses, and the listener
    // list must keep its size, until RunDeferred has finished.
    c.deferred.push_back([ev, i, text, method, arg, where, ctx] {
      std::string err;
      Object* o = ctx->Resolve(text, typeid(Object), false, false, err);
      if (!o) return ctx->ErrorAt(where, err);
      const TypeInfo* t = Registry::Get().FindByRtti(typeid(*o));
      const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
      if (!m) {
        std::string known;
        if (t)
          for (auto& mi : t->methods) known += (known.empty() ? "" : ", ") + mi.name;
        return ctx->ErrorAt(where, "unknown method " + JsonText::Quote(method) + " of " +
                                       (t ? t->name : std::string("the target")) +
                                       (known.empty() ? "" : " (methods: " + known + ")"));
      }
      // Equal sides mean agreement. With an empty argType and the argument 5, true differs from
      // false and is an error, as is a typed method given nothing. The argument's own type is not
      // checked here.
      if (m->argType.empty() != arg.is_null())
        return ctx->ErrorAt(where, "method " + JsonText::Quote(method) + " takes " +
                                       (m->argType.empty() ? std::string("no argument")
                                                           : "an argument of type " + m->argType));
      auto& listener = ev->authored()[i];
      listener.target.Reset(o);
      listener.method = method;
      listener.argText = arg.is_null() ? std::string() : arg.dump();
      // The target is a parameter, not captured, so a copied listener can use the same call on its
      // clone. The captured type and method records belong to the registry and must outlive the
      // listener.
      listener.call = [t, m, arg](Object& target) { m->call(t->fromObject(&target), arg); };
    });
  }
}

Json Codec<Event>::Write(const Event& v, WriteContext&) {
  Json a = Json::array();
  for (auto& l : v.authored()) {
    Json o = Json::object();
    o["target"] = WriteContext::RefText(l.target.get());
    o["method"] = l.method;
    // The stored text is parsed again so that the argument appears as a JSON value, not as a
    // quoted string.
    if (!l.argText.empty()) o["arg"] = Json::parse(l.argText);
    a.push_back(o);
  }
  return a;
}

// Method, argument and call are copied as they are; only the target is looked up in the map, and
// one outside the copied hierarchy stays unchanged.
void Codec<Event>::Copy(const Event& s, Event& d, CopyContext& c) {
  d.authored().clear();
  for (auto& l : s.authored()) {
    AuthoredListener n = l;
    if (Object* t = l.target.get()) n.target.Reset(c.Map(t));
    d.authored().push_back(std::move(n));
  }
}

}  // namespace engine
