/*
 * Keeps two listener lists and runs both under Engine::Guard, authored ones first. A callback may
 * add, remove or invoke again: the _invoking depth holds back erasing from _code until the
 * outermost Invoke ends, so indexes stay valid. Until then a removed entry is only marked and
 * skipped.
 */
#include "engine/core/Event.h"

#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

namespace engine {

Event::Token Event::AddListener(std::function<void()> fn) {
  // Token 0 means nothing was added; real tokens start at 1.
  if (!HK_ASSERT(fn, "an event listener without a function")) return 0;
  Token t = _next++;
  _code.push_back({t, std::move(fn)});
  return t;
}

void Event::RemoveListener(Token token) {
  for (auto& l : _code)
    if (l.token == token) l.removed = true;
  if (_invoking == 0) std::erase_if(_code, [](const CodeListener& l) { return l.removed; });
}

void Event::Invoke() {
  ++_invoking;
  // Listeners added while invoking wait for the next Invoke.
  size_t authoredCount = _authored.size();
  for (size_t i = 0; i < authoredCount && i < _authored.size(); ++i) {
    AuthoredListener l = _authored[i];
    Object* target = l.target.get();
    if (!target) {
      Engine::Guard(nullptr, "event listener", [&] {
        throw MissingReferenceError("event listener '" + l.method + "' has no live target");
      });
      continue;
    }
    Engine::Guard(target, l.method.c_str(), [&] {
      if (!l.call) throw std::logic_error("event listener '" + l.method + "' was never bound");
      l.call(*target);
    });
  }
  size_t codeCount = _code.size();
  for (size_t i = 0; i < codeCount; ++i) {
    if (_code[i].removed) continue;
    // Copied because the callback may add a listener, and growing _code would move the function
    // while it runs.
    auto fn = _code[i].fn;
    Engine::Guard(nullptr, "event listener", fn);
  }
  if (--_invoking == 0) std::erase_if(_code, [](const CodeListener& l) { return l.removed; });
}

}  // namespace engine
