// Which components' frame and physics-step hooks a frame calls, in what order, when hooks
// switch components on and off along the way; and the order timed sequences resume in.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/world.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

// Writes its name for each hook; `act` runs after its frame hook wrote (once, then forgotten).
struct Named : Component {
  std::string name;
  Journal* journal = nullptr;
  std::function<void()> act;
  void OnFrame() override {
    journal->Add(name);
    if (auto once = std::exchange(act, nullptr)) once();
  }
  void OnPhysicsStep() override { journal->Add(name + "-step"); }
  void OnDisable() override { journal->Add(name + " off"); }
};

// Four components on objects of their own, created a, b, c, d, each started; one physics
// step a frame.
struct FourHooks : WorldTest {
  FourHooks() {
    for (const char* name : {"a", "b", "c", "d"}) {
      Named& n = world.CreateObject(name).AddComponent<Named>();
      n.name = name;
      n.journal = &journal;
      named.push_back(&n);
    }
    world.time().fixedDeltaTime = kFrame;  // one physics step a frame
    Frames(1);
    journal.lines.clear();
  }
  std::vector<std::string> Frame() {
    journal.lines.clear();
    Frames(1);
    return journal.lines;
  }
  std::vector<Named*> named;
};

class HookWalk : public FourHooks, public ::testing::Test {};

TEST_F(HookWalk, HooksRunInCreationOrderWhateverOrderTheyWereSwitchedOnIn) {
  for (Named* n : named) n->SetEnabled(false);
  named[0]->gameObject().SetActive(false);
  named[2]->SetEnabled(true);
  named[3]->SetEnabled(true);
  named[0]->SetEnabled(true);
  named[1]->SetEnabled(true);
  named[0]->gameObject().SetActive(true);
  const std::vector<std::string> all{"a-step", "b-step", "c-step", "d-step", "a", "b", "c", "d"};
  EXPECT_EQ(Frame(), all);
  named[1]->gameObject().SetActive(false);
  const std::vector<std::string> withoutB{"a-step", "c-step", "d-step", "a", "c", "d"};
  EXPECT_EQ(Frame(), withoutB);
  named[1]->gameObject().SetActive(true);
  EXPECT_EQ(Frame(), all);
}

// A hook that switches another component on or off reaches it this frame when the walk has
// not passed it yet; what the walk has passed waits for the next frame.
TEST_F(HookWalk, ASwitchDuringTheWalkCountsFromWhereTheWalkStands) {
  struct Case {
    const char* what;
    int actor;                                  // whose frame hook acts
    std::function<void(FourHooks&)> before;     // set up before the frame
    std::function<void(FourHooks&)> act;
    std::vector<std::string> frame;             // the frame hooks' lines of that frame
    std::vector<std::string> next;              // and of the next
  };
  const auto on = [](int i) { return [i](FourHooks& t) { t.named[static_cast<std::size_t>(i)]->SetEnabled(true); }; };
  const auto off = [](int i) { return [i](FourHooks& t) { t.named[static_cast<std::size_t>(i)]->SetEnabled(false); }; };
  const auto none = [](FourHooks&) {};
  const Case cases[] = {
      {"a later one switched on", 1, off(3), on(3), {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"an earlier one switched on", 2, off(0), on(0), {"b", "c", "d"}, {"a", "b", "c", "d"}},
      {"a later one switched off", 0, none, off(2), {"a", "c off", "b", "d"}, {"a", "b", "d"}},
      {"an earlier one switched off", 2, none, off(0), {"a", "b", "c", "a off", "d"}, {"b", "c", "d"}},
      {"itself off", 1, none, off(1), {"a", "b", "b off", "c", "d"}, {"a", "c", "d"}},
      {"itself off and on again", 1, none,
       [](FourHooks& t) {
         t.named[1]->SetEnabled(false);
         t.named[1]->SetEnabled(true);
       },
       {"a", "b", "b off", "c", "d"}, {"a", "b", "c", "d"}},
      {"a later one destroyed", 0, none, [](FourHooks& t) { t.world.Destroy(&t.named[2]->gameObject()); },
       {"a", "c off", "b", "d"}, {"a", "b", "d"}},
      {"its own object destroyed", 1, none, [](FourHooks& t) { t.world.Destroy(&t.named[1]->gameObject()); },
       {"a", "b", "b off", "c", "d"}, {"a", "c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FourHooks t;  // a world of its own for each case
    c.before(t);
    t.Frames(1);
    Named& actor = *t.named[static_cast<std::size_t>(c.actor)];
    actor.act = [&t, &c] { c.act(t); };
    const auto frameLines = [](std::vector<std::string> lines) {
      std::erase_if(lines, [](const std::string& l) { return l.ends_with("-step"); });
      return lines;
    };
    EXPECT_EQ(frameLines(t.Frame()), c.frame);
    EXPECT_EQ(frameLines(t.Frame()), c.next);
  }
}

// Switched on again by its own destroy hook, a component is still out of the frame once it
// is gone (its memory is freed after the frame).
TEST_F(HookWalk, AComponentSwitchedOnByItsDestroyHookGetsNoMoreHooks) {
  struct Revived : Named {
    void OnDestroy() override {
      SetEnabled(false);
      SetEnabled(true);
    }
  };
  Revived& r = world.CreateObject("r").AddComponent<Revived>();
  r.name = "r";
  r.journal = &journal;
  Frames(1);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a-step", "b-step", "c-step", "d-step", "r-step", "a", "b", "c", "d", "r"}));
  world.Destroy(&r.gameObject());
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> lines = Frame();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("r"); }), 0);
  }
}

// ---- Sequences ---------------------------------------------------------------------------------

struct Sequences : Component {
  Journal* journal = nullptr;
  bool flag = false;
  Sequence Timed(std::string name, float seconds) {
    co_await wait_seconds(seconds);
    journal->Add(name);
  }
  Sequence Unscaled(std::string name, float seconds) {
    co_await wait_unscaled_seconds(seconds);
    journal->Add(name);
  }
  Sequence EveryFrame(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await next_frame();
      journal->Add(name);
    }
  }
  Sequence When(std::string name, const bool* condition) {
    co_await until([condition] { return *condition; });
    journal->Add(name);
  }
  Sequence Raises(std::string name, float seconds) {
    co_await wait_seconds(seconds);
    journal->Add(name);
    flag = true;
  }
};

struct OneSequencer : WorldTest {
  Sequences& s = world.CreateObject("s").AddComponent<Sequences>();
  OneSequencer() {
    s.journal = &journal;
    Frames(1);
  }
};

class SequenceOrder : public OneSequencer, public ::testing::Test {};

// Sequences that resume at the same point resume in the order they were started, whatever
// they waited for.
TEST_F(SequenceOrder, SequencesDueTogetherResumeInTheOrderTheyStarted) {
  using Start = std::function<void(Sequences&)>;
  const Start kinds[] = {
      [](Sequences& q) { q.StartSequence(q.Timed("seconds", 0.04f)); },
      [](Sequences& q) { q.StartSequence(q.EveryFrame("frame", 3)); },
      [](Sequences& q) { q.StartSequence(q.When("condition", &q.flag)); },
      [](Sequences& q) { q.StartSequence(q.Unscaled("unscaled", 0.04f)); },
  };
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "started last to first" : "started first to last");
    OneSequencer t;
    for (int i = 0; i < 4; ++i) kinds[reversed ? 3 - i : i](t.s);
    t.Frames(2);  // 0.05 s: of them only the frame waits have ended
    t.journal.lines.clear();
    t.s.flag = true;
    t.Frames(1);  // 0.067 s
    std::vector<std::string> expected{"seconds", "frame", "condition", "unscaled"};
    if (reversed) std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(t.journal.lines, expected);
  }
}

// A condition is asked when its sequence's turn comes: one started after the sequence that
// makes it true resumes in the same frame, one started before it in the next.
TEST_F(SequenceOrder, AConditionIsAskedInStartOrderAmongTheResumedSequences) {
  for (const bool conditionFirst : {true, false}) {
    SCOPED_TRACE(conditionFirst ? "the condition started first" : "the condition started second");
    OneSequencer t;
    if (conditionFirst) t.s.StartSequence(t.s.When("condition", &t.s.flag));
    t.s.StartSequence(t.s.Raises("raised", 0.03f));
    if (!conditionFirst) t.s.StartSequence(t.s.When("condition", &t.s.flag));
    t.Frames(2);  // the wait ends in the second
    const std::vector<std::string> both{"raised", "condition"};
    if (conditionFirst) {
      EXPECT_EQ(t.journal.lines, std::vector<std::string>{"raised"});
      t.Frames(1);
    }
    EXPECT_EQ(t.journal.lines, both);
  }
}

// A wait begun while the sequences resume ends at the next resumption point at the soonest,
// so a sequence waiting no time at all runs once a frame.
TEST_F(SequenceOrder, AWaitBegunWhileSequencesResumeEndsNoSoonerThanTheNextFrame) {
  struct Looper : Sequences {
    int runs = 0;
    Sequence NoTimeAtAll() {
      for (;;) {
        co_await wait_seconds(0.0f);
        ++runs;
      }
    }
  };
  Looper& l = world.CreateObject("l").AddComponent<Looper>();
  l.journal = &journal;
  Frames(1);
  l.StartSequence(l.NoTimeAtAll());
  Frames(5);
  EXPECT_EQ(l.runs, 5);
}

// Sequences stopped or destroyed while they wait for a long time are not resumed, and those
// started after them still resume on time.
TEST_F(SequenceOrder, StoppedLongWaitsLeaveTheOthersOnTime) {
  std::vector<SequenceId> stopped;
  for (int i = 0; i < 500; ++i) stopped.push_back(s.StartSequence(s.Timed("stopped", 60.0f)));
  for (const SequenceId id : stopped) s.StopSequence(id);
  s.StartSequence(s.Timed("on time", 0.05f));
  GameObject& other = world.CreateObject("other");
  Sequences& gone = other.AddComponent<Sequences>();
  gone.journal = &journal;
  Frames(1);
  for (int i = 0; i < 500; ++i) gone.StartSequence(gone.Timed("destroyed", 60.0f));
  world.Destroy(&other);
  Frames(4);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"on time"}));
  EXPECT_EQ(world.liveSequenceCount(), 0u);
}

}  // namespace
}  // namespace lr::test
