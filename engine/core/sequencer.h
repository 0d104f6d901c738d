#pragma once
// Runs the timed sequences of a world: started on components, resumed at the frame's
// two resumption points (after each physics step, after the frame hooks).

#include <cstdint>
#include <vector>

#include "platform/sequence.h"
#include "platform/time.h"

namespace lr {

class Component;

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
