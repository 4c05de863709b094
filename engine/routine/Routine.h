#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/Coro.h"

namespace engine {

/// What the innermost running routine of a started routine waits for. The waits fill in the
/// kind, the delay and the leaf; the scheduler that resumed the routine stamps the frame and the
/// due time, so routines need nothing of the engine.
struct RoutineWait {
  enum class Kind { None, Seconds, NextFrame, Until } kind = Kind::None;
  float delay = 0.0f;     // WaitSeconds: the seconds asked for
  double resumeAt = 0.0;  // stamped by the scheduler
  uint64_t frame = 0;     // stamped by the scheduler: the frame the wait began in
  std::function<bool()> until;
  coro::coroutine_handle<> leaf;
  // An awaited routine that ended leaves its awaiting routine here for the scheduler to resume,
  // instead of resuming it from inside its own final suspension.
  coro::coroutine_handle<> handBack;
  bool finished = false;
};

/// A C++20 coroutine run by the engine once a frame. Write routines as functions returning
/// Routine and `co_await` WaitSeconds, NextFrame, WaitUntil or another Routine.
/// Take parameters by value: the routine outlives the call that created it.
class Routine {
 public:
  struct promise_type {
    RoutineWait* wait = nullptr;  // owned by the engine's entry for the started routine
    coro::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      // No symmetric transfer: the scheduler resumes the awaiting routine (see handBack), which
      // keeps the stack flat and needs no tail calls from the target.
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (!p.wait) return;
        if (p.continuation)
          p.wait->handBack = p.continuation;
        else
          p.wait->finished = true;
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  /// True when the routine holds a coroutine.
  bool valid() const { return static_cast<bool>(_h); }
  /// True when the coroutine has run to its end.
  bool done() const { return !_h || _h.done(); }
  Handle handle() const { return _h; }

  // Awaiting a routine runs it to its end, inline until its first wait.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  template <class P>
  bool await_suspend(coro::coroutine_handle<P> outer) {
    auto& inner = _h.promise();
    inner.wait = outer.promise().wait;
    inner.continuation = outer;
    _h.resume();
    // Finished at once: take back the hand-back it left and continue the outer inline.
    if (_h.done()) {
      inner.continuation = {};
      if (inner.wait) inner.wait->handBack = {};
      return false;
    }
    return true;
  }
  void await_resume() const {
    if (_h && _h.promise().error) std::rethrow_exception(_h.promise().error);
  }

 private:
  void Destroy() {
    if (_h) _h.destroy();
    _h = {};
  }
  Handle _h;
};

/// Resumes in the first frame at least `seconds` of game time later.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes once `predicate` holds; tested once a frame, first in the next frame.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
