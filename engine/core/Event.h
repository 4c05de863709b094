#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// A listener authored in content: a bound method of a target object, with an optional
/// constant argument. The content layer resolves the method when it loads the listener, so
/// invoking needs no registry; a copy aimed at another object of the same class reuses `call`.
struct AuthoredListener {
  Ref<Object> target;
  std::string method;
  std::string argText;                // the authored argument as JSON text, "" when none
  std::function<void(Object&)> call;  // runs the bound method with its argument on a target
};

/// Parameterless multicast callback. Invoke() calls authored listeners, then code listeners,
/// each in the order added and each inside the error guard.
class Event {
 public:
  using Token = int;
  /// Adds a code listener (a function, asserted); the token removes it.
  Token AddListener(std::function<void()> fn);
  void RemoveListener(Token token);
  void Invoke();

  std::vector<AuthoredListener>& authored() { return _authored; }
  const std::vector<AuthoredListener>& authored() const { return _authored; }

 private:
  struct CodeListener {
    Token token;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<AuthoredListener> _authored;
  std::vector<CodeListener> _code;
  Token _next = 1;
  int _invoking = 0;
};

}  // namespace engine
