/*
 * Supplies what drawn elements share, including the body that derived destructors need from the
 * pure virtual destructor.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/Codec.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::Bind(Binder<Graphic>& b) {
  b.Field("color", &Graphic::color);
  b.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::JoinSystems() {
  UiSystem::Ensure();
}

}  // namespace engine
