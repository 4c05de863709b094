/*
 * Gives each template a holding scene that is in the loading state from construction on, and
 * checks that the prototype root is alive before handing it out.
 */
#include "engine/content/Template.h"

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

namespace engine {

Template::Template() : _holder(std::make_unique<Scene>("(template)")) {
  _holder->SetLoading(true);
}
Template::~Template() = default;

GameObject& Template::root() const {
  if (!_root || !_root->alive()) throw MissingReferenceError("template '" + name() + "' is empty");
  return *_root;
}

void Template::Bind(Binder<Template>&) {}

}  // namespace engine
