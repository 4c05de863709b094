#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when a dead or empty Ref is dereferenced.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Thrown when authored content (a scene, template, configuration or script) breaks the rules.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
