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

  std::size_t liveCount() const { return slots_.size() - deadCount_; }
  const Time& time() const { return time_; }

 private:
  struct Slot {
    Sequence::Handle root;
    const Component* owner;
    std::uint32_t id;
    bool stopped;
  };
  bool IsRunning(std::uint32_t id) const;
  bool Due(const SequenceState& state, bool afterPhysics) const;
  void Resume(std::size_t index);
  void Bury(Slot& slot);
  void StopSlot(Slot& slot);
  void Compact();

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> running_;  // ids being resumed, innermost last
  std::size_t deadCount_ = 0;
  std::uint32_t nextId_ = 1;
  int passDepth_ = 0;
};

}  // namespace lr
