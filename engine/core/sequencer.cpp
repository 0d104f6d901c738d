#include "engine/core/sequencer.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <utility>

#include "engine/core/world_impl.h"

namespace lr {

// ---- The coroutine type ------------------------------------------------------------------

// ---- Frames ----------------------------------------------------------------------------------

namespace {

// Before each frame: the pool it goes back to (null: the heap), padded to keep the frame's
// alignment.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) FrameHeader {
  SequenceFramePool* pool;
};

}  // namespace

void* SequenceFramePool::Take(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  FreeBlock*& head = free_[(bytes - 1) / kGrain];
  if (!head) return ::operator new(((bytes - 1) / kGrain + 1) * kGrain);
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void SequenceFramePool::Give(void* block, std::size_t bytes) noexcept {
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = free_[(bytes - 1) / kGrain];
  head = new (block) FreeBlock{head};
}

SequenceFramePool::~SequenceFramePool() {
  for (FreeBlock*& head : free_)
    while (head) ::operator delete(std::exchange(head, head->next));
}

void* NewSequenceFrame(std::size_t size, const Component* owner) {
  World::Impl* host = owner ? HostAccess::HostOf(*owner) : nullptr;
  SequenceFramePool* pool = host ? &host->sequenceFrames : nullptr;
  const std::size_t bytes = sizeof(FrameHeader) + size;
  void* block = pool ? pool->Take(bytes) : ::operator new(bytes);
  auto* header = new (block) FrameHeader{pool};
  return header + 1;
}

void DeleteSequenceFrame(void* frame, std::size_t size) noexcept {
  FrameHeader* header = static_cast<FrameHeader*>(frame) - 1;
  SequenceFramePool* pool = header->pool;
  if (pool)
    pool->Give(header, sizeof(FrameHeader) + size);
  else
    ::operator delete(header);
}

// ---- Sequences -------------------------------------------------------------------------------

Sequence Sequence::promise_type::get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }

void Sequence::promise_type::unhandled_exception() noexcept {
  std::fputs("lanerush: a timed sequence threw; game logic must not throw\n", stderr);
  std::terminate();
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  promise_type& promise = self.promise();
  if (promise.continuation) {
    promise.root->innermost = promise.continuation;
    return promise.continuation;
  }
  return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

Sequence::Handle Sequence::Release() {
  Handle released = handle_;
  handle_ = {};
  return released;
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.root = parent.promise().root;
  child.continuation = parent;
  child.root->innermost = handle_;
  return handle_;
}

void Wait::await_suspend(Sequence::Handle self) const noexcept {
  SequenceState& state = *self.promise().root;
  const Time& time = state.sequencer->time();
  state.innermost = self;
  state.wait = kind;
  switch (kind) {
    case WaitKind::ScaledSeconds: state.wakeAt = time.time + seconds; break;
    case WaitKind::UnscaledSeconds: state.wakeAt = time.unscaledTime + seconds; break;
    case WaitKind::Frame: state.since = time.frameCount; break;
    case WaitKind::PhysicsStep: state.since = time.physicsStepCount; break;
    case WaitKind::None:
    case WaitKind::Until: break;
  }
}

void WaitUntil::await_suspend(Sequence::Handle self) {
  SequenceState& state = *self.promise().root;
  state.innermost = self;
  state.wait = WaitKind::Until;
  state.condition = std::move(condition);
}

// ---- The scheduler -----------------------------------------------------------------------

Sequencer::~Sequencer() { StopAll(); }

SequenceId Sequencer::Start(Sequence sequence, const Component* owner) {
  Sequence::Handle root = sequence.Release();
  if (!root) return {};
  root.promise().state.sequencer = this;
  root.promise().state.innermost = root;
  const std::uint32_t id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  slots_.push_back({root, owner, id, false});
  Resume(slots_.size() - 1);
  return SequenceId{id};
}

bool Sequencer::IsRunning(std::uint32_t id) const {
  return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void Sequencer::Bury(Slot& slot) {
  slot.root.destroy();
  slot.root = {};
  ++deadCount_;
}

// A sequence on the call stack cannot be destroyed; it is buried when it next suspends.
void Sequencer::StopSlot(Slot& slot) {
  if (!slot.root || slot.stopped) return;
  slot.stopped = true;
  if (!IsRunning(slot.id)) Bury(slot);
}

void Sequencer::Stop(SequenceId id) {
  for (Slot& slot : slots_)
    if (slot.id == id.value) StopSlot(slot);
}

void Sequencer::StopOwnedBy(const Component* owner) {
  for (Slot& slot : slots_)
    if (slot.owner == owner) StopSlot(slot);
}

void Sequencer::StopAll() {
  for (Slot& slot : slots_) StopSlot(slot);
  if (running_.empty()) Compact();
}

void Sequencer::Resume(std::size_t index) {
  const std::uint32_t id = slots_[index].id;
  SequenceState& state = slots_[index].root.promise().state;
  state.wait = WaitKind::None;
  state.condition = nullptr;
  running_.push_back(id);
  state.innermost.resume();
  running_.pop_back();
  Slot& slot = slots_[index];  // the vector may have grown meanwhile
  if (slot.root && (slot.root.done() || slot.stopped)) Bury(slot);
}

bool Sequencer::Due(const SequenceState& state, bool afterPhysics) const {
  switch (state.wait) {
    case WaitKind::PhysicsStep: return afterPhysics && time_.physicsStepCount > state.since;
    case WaitKind::Frame: return !afterPhysics && time_.frameCount > state.since;
    case WaitKind::ScaledSeconds: return !afterPhysics && time_.time >= state.wakeAt;
    case WaitKind::UnscaledSeconds: return !afterPhysics && time_.unscaledTime >= state.wakeAt;
    case WaitKind::Until: return !afterPhysics && state.condition && state.condition();
    case WaitKind::None: return false;
  }
  return false;
}

void Sequencer::ResumeAfterPhysicsStep() {
  ++passDepth_;
  const std::size_t count = slots_.size();  // sequences started in this pass wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& slot = slots_[i];
    if (slot.root && !slot.stopped && Due(slot.root.promise().state, true)) Resume(i);
  }
  --passDepth_;
}

void Sequencer::ResumeAfterFrame() {
  ++passDepth_;
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& slot = slots_[i];
    if (slot.root && !slot.stopped && Due(slot.root.promise().state, false)) Resume(i);
  }
  --passDepth_;
  if (passDepth_ == 0 && running_.empty()) Compact();
}

void Sequencer::Compact() {
  if (deadCount_ == 0) return;
  std::erase_if(slots_, [](const Slot& slot) { return !slot.root; });
  deadCount_ = 0;
}

}  // namespace lr
