/*
 * Holds one resource's carried amount and keeps the save record and the on-screen counter in step
 * with it. Awake finds the counter and the slot in the record, and Start loads the stored amount,
 * so the slot must be known by then. Changes pass through ChangeResourceCount, while _unshown
 * tracks the part the counter still holds back.
 */
#include "Scripts/Gameplay/Character/CharacterResource.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "Scripts/UI/ResourceUIView.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "engine/content/Codec.h"

namespace {
// Returns a reference into the record, so assigning to it changes the stored amount. An index
// outside the array, including the initial -1, makes at() throw.
int& StoredCount(int index) {
  return SaveLoadManager::Record().resourcesCount.at(static_cast<size_t>(index));
}

}  // namespace

void CharacterResource::Awake() {
  if (auto* gm = GameFlow::Instance())
    if (auto* ui = gm->GetReference<GlobalUIManager>())
      if (ui->resourcesPanel) _resourceUIView.Reset(ui->resourcesPanel->GetResourceUIView(_resourceType));
  if (_saveData) {
    auto entry = _resourcesData->GetResourceDataByType(_resourceType);
    if (!entry)
      throw engine::MissingReferenceError("the resources table has no entry for " +
                                          std::string(engine::EnumName(_resourceType)));
    _numberInGameData = entry->resourceNumberInGameData;
  }
}

void CharacterResource::Start() {
  if (_saveData) _count = StoredCount(_numberInGameData);
  // Loading is not a gain, so the counter is set without the bounce.
  Show(false);
}

void CharacterResource::ChangeResourceCount(int count) {
  // A stored amount stops at the record's bounds; one only carried stops at the integer's.
  const GameData::Range range =
      _saveData ? GameData::Bounds::resourcesCount : GameData::Range{INT_MIN, INT_MAX};
  _count = range.Add(_count, count);
  if (_saveData) StoredCount(_numberInGameData) = _count;
  // Counted ahead but not yet shown: the counter stays still until the flight lands.
  Show(_unshown == 0);
}

void CharacterResource::AddAhead(int count) {
  // Raised before the change so the counter never shows the new total early. Carrying 10,
  // AddAhead(5) gives a count of 15 with 5 unshown, and the counter stays at 10; Reveal(3) then
  // shows 13.
  _unshown += count;
  ChangeResourceCount(count);
}

void CharacterResource::Reveal(int count) {
  // Capped at what is pending, so revealing too much cannot make the counter exceed the carried
  // amount.
  _unshown -= std::min(count, _unshown);
  Show(true);
}

void CharacterResource::Show(bool bounce) {
  // Scenes without a resources panel (and tests) simply carry the amount.
  if (_resourceUIView) _resourceUIView->SetCount(shownCount(), bounce);
}

void CharacterResource::Validate() const {
  const std::string at = gameObject().path() + ": ";
  // The table only supplies the record slot, so an amount that is not saved needs none.
  if (!_saveData) return;
  if (!_resourcesData) throw engine::ContentError(at + "_resourcesData: no resources table is set");
  if (!_resourcesData->GetResourceDataByType(_resourceType))
    throw engine::ContentError(at + "_resourcesData: the resources table has no entry for " +
                               std::string(engine::EnumName(_resourceType)));
}

void CharacterResource::Bind(engine::Binder<CharacterResource>& b) {
  b.Field("_resourceType", &CharacterResource::_resourceType);
  b.Field("_resourcesData", &CharacterResource::_resourcesData);
  b.Field("_saveData", &CharacterResource::_saveData);
  b.Field("resourcePrefab", &CharacterResource::resourcePrefab);
  b.Property("count", &CharacterResource::count);
}
