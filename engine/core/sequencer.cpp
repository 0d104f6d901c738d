/*
 * Runs timed coroutines. Start runs one up to its first wait; each wait files a note, and the
 * passes after a physics step and after a frame resume those whose wait has ended. Slots own the
 * root frames and stay sorted by serial, so a note finds its slot by binary search and is dropped
 * once that sequence has stopped or moved on to another wait. Stopped sequences leave empty slots,
 * erased only while nothing runs, so that indexes in use stay valid. Frames are recycled through a
 * pool where their owner has a world.
 */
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
  // `bytes` must be above zero, or the subtraction wraps; the header added to every frame ensures
  // it.
  FreeBlock*& head = free_[(bytes - 1) / kGrain];
  // Allocates the full size of the class, not just `bytes`, because the block may later serve the
  // largest request of that class.
  if (!head) return ::operator new(((bytes - 1) / kGrain + 1) * kGrain);
  FreeBlock* block = head;
  head = block->next;
  return block;
}

// `bytes` must be what Take was given, as the size alone decides between heap and free list, and
// which list.
void SequenceFramePool::Give(void* block, std::size_t bytes) noexcept {
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = free_[(bytes - 1) / kGrain];
  head = new (block) FreeBlock{head};
}

// Frees only the blocks that were given back. Frames still alive point to the pool in their
// header, so it must outlive them.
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
  // The coroutine gets the memory just past the header; DeleteSequenceFrame steps back by one
  // header to find the block.
  return header + 1;
}

void DeleteSequenceFrame(void* frame, std::size_t size) noexcept {
  FrameHeader* header = static_cast<FrameHeader*>(frame) - 1;
  // Read before Give, which writes its free-list link over the header.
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
  // A finished nested sequence hands control straight to the one awaiting it, without deepening
  // the call stack. A root has no continuation: control returns to Resume, which sees it is done
  // and destroys it.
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

// The caller takes over the frame and must destroy it; this object's destructor then does nothing.
Sequence::Handle Sequence::Release() {
  Handle released = handle_;
  handle_ = {};
  return released;
}

// The nested sequence shares the root's state, so whatever depth a wait begins at, it is recorded
// in one place. Resume continues `innermost`, and the parent goes on only when the child ends.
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
    // Due asks for a count greater than this one: a wait begun in frame 10 ends in frame 11 at the
    // earliest.
    case WaitKind::Frame: state.since = time.frameCount; break;
    case WaitKind::PhysicsStep: state.since = time.physicsStepCount; break;
    case WaitKind::None:
    case WaitKind::Until: break;
  }
  // Must come after the kind and wake time are set, since Waiting copies them into the note.
  state.sequencer->Waiting(state);
}

void WaitUntil::await_suspend(Sequence::Handle self) {
  SequenceState& state = *self.promise().root;
  state.innermost = self;
  state.wait = WaitKind::Until;
  // The condition is kept in the root's state and tested once in each frame pass, until it holds
  // or the sequence stops.
  state.condition = std::move(condition);
  state.sequencer->Waiting(state);
}

// ---- The scheduler -----------------------------------------------------------------------

Sequencer::~Sequencer() { StopAll(); }

SequenceId Sequencer::Start(Sequence sequence, const Component* owner) {
  Sequence::Handle root = sequence.Release();
  if (!root) return {};
  SequenceState& state = root.promise().state;
  state.sequencer = this;
  state.innermost = root;
  // Serials rise and slots are appended, which keeps `slots_` in the order IndexOf's binary search
  // needs.
  state.serial = nextSerial_++;
  const std::uint32_t id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  slots_.push_back({root, owner, state.serial, id, false});
  // Runs the sequence up to its first wait, so a short one may have finished before Start returns;
  // its id then matches only an emptied slot.
  Resume(slots_.size() - 1);
  return SequenceId{id};
}

// `running_` is a stack, since a running sequence can start another; all of them are on the call
// stack and must not be destroyed.
bool Sequencer::IsRunning(std::uint32_t id) const {
  return std::find(running_.begin(), running_.end(), id) != running_.end();
}

// Destroying a frame also destroys its locals, including sequences held there. The slot stays as
// an empty entry so that other indexes do not shift.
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
  // Erasing slots while a sequence runs would shift the index that Resume uses after it returns.
  if (running_.empty()) Compact();
}

void Sequencer::Resume(std::size_t index) {
  const std::uint32_t id = slots_[index].id;
  // This reference survives growth of `slots_`, because the state lives in the coroutine's frame;
  // a reference to the slot itself would not.
  SequenceState& state = slots_[index].root.promise().state;
  state.wait = WaitKind::None;
  state.condition = nullptr;
  running_.push_back(id);
  state.innermost.resume();
  running_.pop_back();
  Slot& slot = slots_[index];  // the vector may have grown meanwhile
  // Covers both a sequence that ran to its end and one stopped while running, which StopSlot could
  // only mark.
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

// ---- Where sequences wait ------------------------------------------------------------------

// Soonest first at the front of a heap.
bool Sequencer::LaterWake(const Note& a, const Note& b) { return a.wakeAt > b.wakeAt; }

void Sequencer::Waiting(SequenceState& state) {
  // The new count makes notes from earlier waits of this sequence stale.
  ++state.waits;
  Queue({state.wakeAt, state.serial, state.waits, state.wait});
}

void Sequencer::Queue(const Note& note) {
  switch (note.kind) {
    case WaitKind::ScaledSeconds:
    case WaitKind::UnscaledSeconds: {
      // The bound is 64 notes or four times the live sequences, whichever is more: with 10 live
      // ones pruning starts at 64, with 100 at 400. The cost is thus spread over many additions.
      std::vector<Note>& timers = note.kind == WaitKind::ScaledSeconds ? scaledTimers_ : unscaledTimers_;
      // Notes of sequences stopped before their time stay until then; past a bound they go.
      if (timers.size() >= 64 && timers.size() >= 4 * liveCount()) PruneTimers(timers);
      timers.push_back(note);
      std::push_heap(timers.begin(), timers.end(), LaterWake);
      return;
    }
    case WaitKind::Frame:
    case WaitKind::Until: eachFrame_.push_back(note); return;
    case WaitKind::PhysicsStep: eachStep_.push_back(note); return;
    case WaitKind::None: return;
  }
}

void Sequencer::PruneTimers(std::vector<Note>& timers) {
  std::erase_if(timers, [this](const Note& note) { return WaiterOf(note) == slots_.size(); });
  // Erasing breaks the heap's order, so it is built anew.
  std::make_heap(timers.begin(), timers.end(), LaterWake);
}

// Returns `slots_.size()` when the sequence is gone; callers test for that value.
std::size_t Sequencer::IndexOf(std::uint64_t serial) const {
  const auto at = std::lower_bound(slots_.begin(), slots_.end(), serial,
                                   [](const Slot& slot, std::uint64_t s) { return slot.serial < s; });
  return at != slots_.end() && at->serial == serial ? static_cast<std::size_t>(at - slots_.begin()) : slots_.size();
}

std::size_t Sequencer::WaiterOf(const Note& note) const {
  const std::size_t index = IndexOf(note.serial);
  if (index == slots_.size()) return index;
  const Slot& slot = slots_[index];
  if (!slot.root || slot.stopped) return slots_.size();
  const SequenceState& state = slot.root.promise().state;
  // The slot may be alive but in a later wait: a note with count 2 is ignored once the sequence is
  // in its third.
  return state.waits == note.waits && state.wait == note.kind ? index : slots_.size();
}

// The same sequences, in the same order, as asking every live sequence whether its wait has
// ended: those whose wait began before the pass and can end at this point. One started or
// waiting anew during the pass is looked at from the next pass on.
void Sequencer::Pass(bool afterPhysics) {
  // Borrows the room of the last pass to save an allocation, while a pass nested in this one still
  // gets a list of its own.
  std::vector<Note> due;
  due.swap(passRoom_);
  due.clear();
  if (afterPhysics) {
    due.swap(eachStep_);
  } else {
    // Swapping leaves an empty list behind, and waits begun during the pass gather there for the
    // next one.
    due.swap(eachFrame_);
    for (auto [timers, now] : {std::pair{&scaledTimers_, time_.time}, std::pair{&unscaledTimers_, time_.unscaledTime}}) {
      while (!timers->empty() && timers->front().wakeAt <= now) {
        std::pop_heap(timers->begin(), timers->end(), LaterWake);
        due.push_back(timers->back());
        timers->pop_back();
      }
    }
  }
  // Puts notes from the different lists back in starting order: a timer of sequence 3 goes before
  // a frame wait of sequence 5.
  std::sort(due.begin(), due.end(), [](const Note& a, const Note& b) { return a.serial < b.serial; });
  for (const Note& note : due) {
    // Looked up at each turn, as a sequence resumed earlier in this pass may have stopped this one
    // or added slots.
    const std::size_t index = WaiterOf(note);
    if (index == slots_.size()) continue;
    if (Due(slots_[index].root.promise().state, afterPhysics))
      Resume(index);
    else
      Queue(note);  // a frame's wait begun in this frame, a condition not met yet
  }
  due.clear();
  passRoom_.swap(due);
}

void Sequencer::ResumeAfterPhysicsStep() {
  ++passDepth_;
  Pass(true);
  --passDepth_;
}

void Sequencer::ResumeAfterFrame() {
  ++passDepth_;
  Pass(false);
  --passDepth_;
  // Only the outermost pass with no sequence on the stack may erase slots, since outer passes and
  // Resume still hold indexes into them.
  if (passDepth_ == 0 && running_.empty()) Compact();
}

void Sequencer::Compact() {
  if (deadCount_ == 0) return;
  // Erasing keeps the order of the rest, so the slots stay sorted by serial.
  std::erase_if(slots_, [](const Slot& slot) { return !slot.root; });
  deadCount_ = 0;
}

}  // namespace lr
