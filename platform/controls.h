#pragma once
// The player's controls: which keys and gamepad buttons make the game's moves in a run.
//
// Keys are named as the window library names them ("Left", "Return", "Space", "A", "F5");
// gamepad buttons as "Pad " and the button ("Pad A", "Pad Start", "Pad Up": the d-pad, which
// the left stick also pushes). Each control has two keys (the arrows and WASD by default)
// and one gamepad button; a name makes at most one control.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lr {

enum class Control { Left, Right, Jump, Roll, Board, Pause };
inline constexpr int kControlCount = 6;
inline constexpr int kBindingSlots = 3;  // two keys, then the gamepad button
inline constexpr int kPadSlot = 2;

struct BindingSlot {
  Control control = Control::Left;
  int slot = 0;  // 0 and 1: keys; kPadSlot: the gamepad button
  bool operator==(const BindingSlot&) const = default;
};

// Why a binding was refused.
enum class BindResult {
  Ok,
  Taken,       // another slot holds that name (BindingSet::holder says which)
  WrongDevice, // a key for the gamepad's slot, or a gamepad button for a key's slot
  Reserved,    // kept by the game: Escape and Pad B cancel a capture, F11 is full screen
  Unknown,     // empty, or not a key name
};

class ControlBindings {
 public:
  static ControlBindings Defaults();

  const std::string& name(BindingSlot slot) const;  // empty: nothing bound there
  std::optional<Control> ControlFor(std::string_view name) const;  // the control a key or button makes
  std::optional<BindingSlot> SlotOf(std::string_view name) const;  // where that name is bound
  // Binds a name to a slot unless refused; binding the name a slot already holds is Ok.
  BindResult Bind(BindingSlot slot, std::string_view name, std::optional<BindingSlot>* holder = nullptr);
  void Clear(BindingSlot slot);  // leaves the slot empty (a key's second slot, say)

  bool operator==(const ControlBindings&) const = default;

 private:
  std::array<std::array<std::string, kBindingSlots>, kControlCount> names_;
};

bool IsPadButton(std::string_view name);          // "Pad ..."
bool IsReservedKey(std::string_view name);        // never bound: see BindResult::Reserved
const char* ControlKeyword(Control control);      // "left", "right", "jump", "roll", "board", "pause"

}  // namespace lr
