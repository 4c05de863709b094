/*
 * Ties one resource type to an icon and a number. The icon is looked up in the resources table
 * once, in Awake, so a later change of _resourceType alters what resourceType() answers but not
 * the picture. Counts go straight to the TextCounter, which owns the text and the bounce.
 */
#include "Scripts/UI/ResourceUIView.h"

#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/UI/TextCounter.h"
#include "engine/content/Codec.h"
#include "engine/ui/Image.h"

void ResourceUIView::Awake() {
  auto entry = _resourcesData->GetResourceDataByType(_resourceType);
  // Stops with a named cause before the empty entry would be dereferenced below.
  if (!entry) throw engine::MissingReferenceError("the resources table has no entry for this counter's type");
  _resourceIcon->sprite = entry->resourceSprite;
}

void ResourceUIView::SetCount(int count, bool bounce) {
  _textCounter->ChangeCount(count, bounce);
}

void ResourceUIView::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_resourceIcon) fail("_resourceIcon", "no icon image is set");
  if (!_textCounter) fail("_textCounter", "no counter is set");
  if (!_resourcesData) fail("_resourcesData", "no resources table is set");
  // The lookup needs the table, so it comes after the reference checks; fail throws, and an unset
  // _resourcesData never gets this far.
  if (!_resourcesData->GetResourceDataByType(_resourceType))
    fail("_resourcesData", "the resources table has no entry for this counter's _resourceType");
}

void ResourceUIView::Bind(engine::Binder<ResourceUIView>& b) {
  b.Field("_resourceType", &ResourceUIView::_resourceType);
  b.Field("_resourceIcon", &ResourceUIView::_resourceIcon);
  b.Field("_textCounter", &ResourceUIView::_textCounter);
  b.Field("_resourcesData", &ResourceUIView::_resourcesData);
}
