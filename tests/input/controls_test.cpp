// The bindings of keys and gamepad buttons to the run's moves: what may be bound where.

#include <gtest/gtest.h>

#include "platform/controls.h"

namespace lr {
namespace {

// Checks ControlBindings in both directions: ControlFor looks up the control a key or button name
// triggers, and Bind puts a name into a slot or answers why it may not. A slot is a control with
// an index, where kPadSlot takes gamepad buttons and the others here take keys. A name held by
// another slot has to be cleared there before it can be bound again.
TEST(ControlBindings, TheDefaultsAreTheArrowsWasdSpaceEscAndTheDpad) {
  const ControlBindings b = ControlBindings::Defaults();
  const struct {
    const char* name;
    Control control;
  } cases[] = {{"Left", Control::Left},  {"A", Control::Left},       {"Pad Left", Control::Left}, {"D", Control::Right},
               {"Up", Control::Jump},    {"W", Control::Jump},       {"S", Control::Roll},        {"Space", Control::Board},
               {"Pad A", Control::Board}, {"Escape", Control::Pause}, {"Pad Start", Control::Pause}};
  for (const auto& c : cases) {
    // An unbound name gives an empty result, so this must stop the test before the next line
    // dereferences it.
    ASSERT_TRUE(b.ControlFor(c.name)) << c.name;
    EXPECT_EQ(*b.ControlFor(c.name), c.control) << c.name;
  }
  EXPECT_FALSE(b.ControlFor("Return"));
  EXPECT_FALSE(b.ControlFor(""));
}

TEST(ControlBindings, ABindingIsRefusedWhereItClashesOrDoesNotBelong) {
  // Pause holds Escape, yet jump is refused it as Reserved and not as Taken: the reserved rule
  // outranks the holder rule.
  const struct {
    BindingSlot slot;
    const char* name;
    BindResult result;
  } cases[] = {
      {{Control::Jump, 0}, "J", BindResult::Ok},
      {{Control::Jump, 0}, "Up", BindResult::Ok},               // the name it already holds
      {{Control::Jump, 1}, "Left", BindResult::Taken},          // left's
      {{Control::Board, kPadSlot}, "Pad Start", BindResult::Taken},
      {{Control::Roll, 0}, "Pad X", BindResult::WrongDevice},   // a button in a key's slot
      {{Control::Roll, kPadSlot}, "X", BindResult::WrongDevice},
      {{Control::Pause, 1}, "F11", BindResult::Reserved},       // full screen
      {{Control::Jump, 0}, "Escape", BindResult::Reserved},     // cancels a capture
      {{Control::Left, kPadSlot}, "Pad B", BindResult::Reserved},
      {{Control::Pause, 0}, "Escape", BindResult::Ok},          // where it is by default
      {{Control::Left, 0}, "", BindResult::Unknown},
      {{Control::Left, 3}, "K", BindResult::Unknown},
  };
  for (const auto& c : cases) {
    // Each row starts from fresh defaults; otherwise J, bound in the first row, would have
    // replaced the Up that the second row expects to find.
    ControlBindings b = ControlBindings::Defaults();
    std::optional<BindingSlot> holder;
    EXPECT_EQ(b.Bind(c.slot, c.name, &holder), c.result) << c.name;
    if (c.result == BindResult::Ok) {
      EXPECT_EQ(b.name(c.slot), c.name);
    } else {
      // The row with index 3 reads its slot here too, so name() has to accept an index that Bind
      // refuses.
      EXPECT_EQ(b.name(c.slot), ControlBindings::Defaults().name(c.slot)) << c.name << ": nothing changed";
    }
    EXPECT_EQ(holder.has_value(), c.result == BindResult::Taken) << c.name;
  }
  ControlBindings b = ControlBindings::Defaults();
  std::optional<BindingSlot> holder;
  ASSERT_EQ(b.Bind({Control::Jump, 1}, "Left", &holder), BindResult::Taken);
  // The holder is the exact slot to clear, which is what lets the same Bind succeed below.
  EXPECT_EQ(*holder, (BindingSlot{Control::Left, 0}));
  b.Clear({Control::Left, 0});
  EXPECT_EQ(b.Bind({Control::Jump, 1}, "Left"), BindResult::Ok) << "free once cleared";
  EXPECT_EQ(*b.ControlFor("Left"), Control::Jump);
}

}  // namespace
}  // namespace lr
