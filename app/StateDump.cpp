#include "StateDump.h"

#include <cmath>

#include "engine/content/Codec.h"

using namespace engine;

namespace {
// Euler angles come out of the rotation through asin and atan2, whose last bits differ between
// math libraries (the browser's and the desktop's); to a thousandth of a degree both agree, and
// no one reads a turn finer than that.
float ThousandthOfADegree(float degrees) {
  const float r = std::round(degrees * 1000.0f) / 1000.0f;
  return r == 0.0f ? 0.0f : r;
}

void DumpObject(GameObject& go, Json& out) {
  Json o = Json::object();
  o["path"] = go.path();
  o["active"] = go.activeInHierarchy();
  Vector3 p = go.transform().position();
  o["position"] = Json::array({JsonText::FromFloat(p.x), JsonText::FromFloat(p.y), JsonText::FromFloat(p.z)});
  // World euler degrees, as the templates write rotations: which way a unit faces, how a
  // camera is turned.
  Vector3 r = go.transform().eulerAngles();
  o["rotation"] = Json::array({JsonText::FromFloat(ThousandthOfADegree(r.x)),
                               JsonText::FromFloat(ThousandthOfADegree(r.y)),
                               JsonText::FromFloat(ThousandthOfADegree(r.z))});
  Json comps = Json::array();
  WriteContext w;
  for (auto& c : go.components()) {
    if (dynamic_cast<Transform*>(c.get())) continue;
    const TypeInfo* t = Registry::Get().FindByRtti(TypeOf(*c));
    Json cj = Json::object();
    cj["type"] = t ? t->name : std::string("?");
    cj["enabled"] = c->enabled();
    cj["fields"] = t ? WriteFields(*t, t->fromObject(c.get()), w) : Json::object();
    comps.push_back(cj);
  }
  o["components"] = comps;
  out.push_back(o);
  for (auto* ch : go.transform().children()) DumpObject(ch->gameObject(), out);
}
}  // namespace

Json DumpScene(Scene& scene, double time) {
  Json d = Json::object();
  d["scene"] = scene.name();
  d["time"] = time;
  Json objs = Json::array();
  for (auto* t : scene.roots()) DumpObject(t->gameObject(), objs);
  d["objects"] = objs;
  return d;
}
