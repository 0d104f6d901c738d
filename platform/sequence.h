#pragma once
// Timed sequences: C++20 coroutines started on a component.
//
//   Sequence Muvingleft() { ...; co_await wait_seconds(0.5f); ... }
//   StartSequence(Muvingleft());
//
// A started sequence runs at once up to its first wait. Waits are in scaled game time
// (they stretch with the time scale and stop while it is 0), one frame, one physics step,
// unscaled seconds, or a condition checked every frame. A sequence may co_await another
// Sequence, which runs inside it. Every start is independent; a sequence ends when its body
// returns, when it is stopped, or when its component is destroyed (so when its scene unloads).

#include "platform/coroutine.h"
#include <cstddef>
#include <cstdint>
#include <functional>

// GCC (12, unoptimised) reads the promise's operator new with the coroutine's arguments below
// as a placement form and warns, at the end of every coroutine, that its frame goes to the
// usual operator delete, which is how the language frees every coroutine frame. The warning
// stays off from here on in a file that includes this.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace lr {

class Component;
class Sequencer;

// A coroutine frame for a sequence: from the world's pool when a component starts it (a
// member of a component, or a component first), else from the heap.
void* NewSequenceFrame(std::size_t size, const Component* owner);
void DeleteSequenceFrame(void* frame, std::size_t size) noexcept;

enum class WaitKind : std::uint8_t { None, Frame, PhysicsStep, ScaledSeconds, UnscaledSeconds, Until };

// The scheduling state of one started sequence; lives in its outermost coroutine frame.
struct SequenceState {
  Sequencer* sequencer = nullptr;
  std::coroutine_handle<> innermost;  // the coroutine to resume next
  WaitKind wait = WaitKind::None;
  double wakeAt = 0.0;                // for the seconds waits
  std::int64_t since = 0;             // frame or physics-step count when a one-step wait began
  std::function<bool()> condition;    // for `until`
  std::uint64_t serial = 0;           // its start among the sequencer's: the order sequences resume in
  std::uint32_t waits = 0;            // waits begun so far: tells the sequencer's notes of older ones apart
};

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceState state;           // used when this coroutine is the outermost one
    SequenceState* root = &state;  // the outermost coroutine's state
    std::coroutine_handle<> continuation;

    Sequence get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    [[noreturn]] void unhandled_exception() noexcept;  // game logic does not throw

    // A sequence a component starts each physics step would allocate its frame each time.
    static void* operator new(std::size_t size, const Component& owner, const auto&...) {
      return NewSequenceFrame(size, &owner);
    }
    static void* operator new(std::size_t size) { return NewSequenceFrame(size, nullptr); }
    static void operator delete(void* frame, std::size_t size) noexcept { DeleteSequenceFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  Handle Release();  // hands the coroutine to a scheduler

  // Awaiting a sequence runs it to its end inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// What a sequence can wait on.
struct Wait {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle self);
  void await_resume() const noexcept {}
};

inline Wait wait_seconds(float seconds) { return {WaitKind::ScaledSeconds, seconds}; }
inline Wait wait_unscaled_seconds(float seconds) { return {WaitKind::UnscaledSeconds, seconds}; }
inline Wait next_frame() { return {WaitKind::Frame, 0.0}; }
inline Wait next_physics_step() { return {WaitKind::PhysicsStep, 0.0}; }
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

// Identifies a started sequence, for stopping it.
struct SequenceId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
};

}  // namespace lr
