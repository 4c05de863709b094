#pragma once
#include "engine/core/Object.h"

namespace engine {

/// Base of content assets whose rules span several fields (a clip's key order, a controller's
/// state names). The asset database calls Validate once the file's fields and references are
/// read, so a broken asset fails its load instead of misbehaving in play.
class Asset : public Object {
 public:
  /// Checks the asset; throws ContentError "<field path>: <problem>" (the database adds the file).
  virtual void Validate() const {}
};

}  // namespace engine
