#include "Scripts/Managers/ReferencesRegistrator.h"

#include "Scripts/Managers/GameManager.h"
#include "engine/content/Codec.h"

void ReferencesRegistrator::Awake() {
  GameManager* gm = GameManager::Instance();
  if (!gm) throw engine::MissingReferenceError("no GameManager in the scene to register references with");
  for (auto& link : _links) gm->AddReference(link.get());
}

void ReferencesRegistrator::Bind(engine::Binder<ReferencesRegistrator>& b) {
  b.Field("_links", &ReferencesRegistrator::_links);
}
