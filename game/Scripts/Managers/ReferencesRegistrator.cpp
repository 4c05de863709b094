/*
 * Fills the game manager's registry when the component awakes, linked objects first and collected
 * ones after. Awake needs the manager to exist already. Collect checks every name before it walks
 * the scene, so an unknown class throws with the links registered but nothing collected.
 */
#include "Scripts/Managers/ReferencesRegistrator.h"

#include <map>
#include <stdexcept>

#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"
#include "engine/content/Registry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/io/Json.h"

void ReferencesRegistrator::Awake() {
  GameFlow* gm = GameFlow::Instance();
  if (!gm) throw engine::MissingReferenceError("no GameManager in the scene to register references with");
  for (auto& link : _links) gm->AddReference(link.get());
  Collect(*gm);
}

void ReferencesRegistrator::Collect(GameFlow& gm) const {
  if (_collect.empty() || !gameObject().scene()) return;
  const engine::Registry& registry = engine::Registry::Get();
  std::map<std::string, std::vector<engine::Object*>> found;
  for (const std::string& name : _collect) {
    if (!registry.Find(name))
      throw std::invalid_argument("ReferencesRegistrator field '_collect': no class named " +
                                  engine::JsonText::Quote(name));
    // Creates an empty bucket, so the walk keeps only the requested classes and a class with no
    // components can be reported below.
    found[name];
  }
  // One walk of the scene, bucketed by class; registered afterwards in the authored order.
  for (auto& object : gameObject().scene()->objects()) {
    if (object->destroyQueued()) continue;
    for (auto& component : object->components()) {
      auto bucket = found.find(registry.TypeNameOf(*component));
      if (bucket != found.end()) bucket->second.push_back(component.get());
    }
  }
  // A name listed twice shares one bucket but is registered twice: with three matching components
  // it adds six entries.
  for (const std::string& name : _collect) {
    const auto& objects = found[name];
    if (objects.empty())
      engine::Debug::LogError("ReferencesRegistrator field '_collect': no " + name + " in scene " +
                              engine::JsonText::Quote(gameObject().scene()->name()));
    for (engine::Object* o : objects) gm.AddReference(o);
  }
}

void ReferencesRegistrator::Bind(engine::Binder<ReferencesRegistrator>& b) {
  b.Field("_links", &ReferencesRegistrator::_links);
  b.Field("_collect", &ReferencesRegistrator::_collect);
}
