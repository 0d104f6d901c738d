#pragma once
// Runs the timed sequences of a world: started on components, resumed at the frame's
// two resumption points (after each physics step, after the frame hooks).

#include <cstdint>
#include <vector>

#include "platform/sequence.h"
#include "platform/time.h"

namespace lr {

class Component;

// The coroutine frames of the sequences a world's components start, kept by size for reuse
// once they end: a sequence started each step costs no heap allocation after its first.
class SequenceFramePool {
 public:
  SequenceFramePool() = default;
  ~SequenceFramePool();
  SequenceFramePool(const SequenceFramePool&) = delete;
  SequenceFramePool& operator=(const SequenceFramePool&) = delete;

  void* Take(std::size_t bytes);                    // a block of at least `bytes`
  void Give(void* block, std::size_t bytes) noexcept;  // a block Take gave for `bytes`
  static constexpr std::size_t kLargest = 4096;     // larger blocks come from the heap each time

 private:
  static constexpr std::size_t kGrain = 64;
  struct FreeBlock {
    FreeBlock* next;
  };
  FreeBlock* free_[kLargest / kGrain] = {};        // by size class: (bytes - 1) / kGrain
};

class Sequencer {
 public:
  explicit Sequencer(const Time& time) : time_(time) {}
  ~Sequencer();
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  SequenceId Start(Sequence sequence, const Component* owner);  // runs it to its first wait
  void Stop(SequenceId id);
  void StopOwnedBy(const Component* owner);
  void StopAll();

  void ResumeAfterPhysicsStep();
  void ResumeAfterFrame();
  // A wait calls this as its sequence suspends (its state says what for): the sequencer looks
  // at the sequence again only where that wait can end.
  void Waiting(SequenceState& state);

  std::size_t liveCount() const { return slots_.size() - deadCount_; }
  const Time& time() const { return time_; }

 private:
  struct Slot {
    Sequence::Handle root;
    const Component* owner;
    std::uint64_t serial;  // SequenceState::serial: slots stay in this order
    std::uint32_t id;
    bool stopped;
  };
  // Where a sequence waits, noted as the wait began; passed over once the sequence has moved
  // on (its count of waits differs) or ended.
  struct Note {
    double wakeAt;          // for the seconds waits
    std::uint64_t serial;
    std::uint32_t waits;    // SequenceState::waits of that wait
    WaitKind kind;
  };
  bool IsRunning(std::uint32_t id) const;
  bool Due(const SequenceState& state, bool afterPhysics) const;
  void Resume(std::size_t index);
  void Bury(Slot& slot);
  void StopSlot(Slot& slot);
  void Compact();
  // A resumption point: the noted sequences whose wait may have ended, in start order.
  void Pass(bool afterPhysics);
  std::size_t IndexOf(std::uint64_t serial) const;  // slots_.size() once it is gone
  std::size_t WaiterOf(const Note& note) const;     // the slot still waiting that wait, else slots_.size()
  static bool LaterWake(const Note& a, const Note& b);
  void Queue(const Note& note);
  void PruneTimers(std::vector<Note>& timers);

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> running_;  // ids being resumed, innermost last
  // Waits for seconds, by when they end (heaps, soonest first): none is looked at before then.
  std::vector<Note> scaledTimers_;
  std::vector<Note> unscaledTimers_;
  std::vector<Note> eachFrame_;  // waits for a frame or a condition
  std::vector<Note> eachStep_;   // waits for a physics step
  std::vector<Note> passRoom_;   // a pass's list, kept for the next
  std::size_t deadCount_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::uint32_t nextId_ = 1;
  int passDepth_ = 0;
};

}  // namespace lr
