/*
 * Keeps a table of key and button names, one row per control and one column per slot, and answers
 * which control a name drives. Lookups scan the table for an exact, case-sensitive match.
 * Rebinding checks a name against the reserved names, the slot's device and the current holders
 * before storing it, so a successful bind never gives one name to two slots.
 */
#include "platform/controls.h"

namespace lr {

namespace {

std::size_t Index(Control c) { return static_cast<std::size_t>(c); }

}  // namespace

ControlBindings ControlBindings::Defaults() {
  ControlBindings b;
  b.names_[Index(Control::Left)] = {"Left", "A", "Pad Left"};
  b.names_[Index(Control::Right)] = {"Right", "D", "Pad Right"};
  b.names_[Index(Control::Jump)] = {"Up", "W", "Pad Up"};
  b.names_[Index(Control::Roll)] = {"Down", "S", "Pad Down"};
  b.names_[Index(Control::Board)] = {"Space", "", "Pad A"};
  b.names_[Index(Control::Pause)] = {"Escape", "", "Pad Start"};
  return b;
}

const std::string& ControlBindings::name(BindingSlot slot) const {
  static const std::string kNone;
  if (slot.slot < 0 || slot.slot >= kBindingSlots) return kNone;
  return names_[Index(slot.control)][static_cast<std::size_t>(slot.slot)];
}

std::optional<BindingSlot> ControlBindings::SlotOf(std::string_view name) const {
  // Unfilled slots hold an empty string, so without this an empty name would match the first of
  // them.
  if (name.empty()) return std::nullopt;
  for (int c = 0; c < kControlCount; ++c)
    for (int s = 0; s < kBindingSlots; ++s)
      if (names_[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)] == name) return BindingSlot{static_cast<Control>(c), s};
  return std::nullopt;
}

std::optional<Control> ControlBindings::ControlFor(std::string_view name) const {
  const std::optional<BindingSlot> slot = SlotOf(name);
  if (!slot) return std::nullopt;
  return slot->control;
}

// Checks run in order and the first failure decides: "Pad B" offered to a keyboard slot gives
// Reserved, not WrongDevice. The table changes only on Ok; a taken name stays with its holder,
// which is reported if asked for.
BindResult ControlBindings::Bind(BindingSlot slot, std::string_view name, std::optional<BindingSlot>* holder) {
  if (holder) holder->reset();
  if (name.empty() || slot.slot < 0 || slot.slot >= kBindingSlots || Index(slot.control) >= kControlCount)
    return BindResult::Unknown;
  // The game's own defaults may stand where they are (pause on Escape).
  if (IsReservedKey(name) && Defaults().name(slot) != name) return BindResult::Reserved;
  if (IsPadButton(name) != (slot.slot == kPadSlot)) return BindResult::WrongDevice;
  // Binding a name again to the slot that already has it passes and returns Ok.
  if (const std::optional<BindingSlot> at = SlotOf(name); at && !(*at == slot)) {
    if (holder) *holder = at;
    return BindResult::Taken;
  }
  names_[Index(slot.control)][static_cast<std::size_t>(slot.slot)] = std::string(name);
  return BindResult::Ok;
}

void ControlBindings::Clear(BindingSlot slot) {
  if (slot.slot < 0 || slot.slot >= kBindingSlots || Index(slot.control) >= kControlCount) return;
  names_[Index(slot.control)][static_cast<std::size_t>(slot.slot)].clear();
}

// The prefix alone, with nothing after the space, does not count.
bool IsPadButton(std::string_view name) { return name.size() > 4 && name.substr(0, 4) == "Pad "; }

bool IsReservedKey(std::string_view name) { return name == "Escape" || name == "Pad B" || name == "F11"; }

const char* ControlKeyword(Control control) {
  switch (control) {
    case Control::Left: return "left";
    case Control::Right: return "right";
    case Control::Jump: return "jump";
    case Control::Roll: return "roll";
    case Control::Board: return "board";
    case Control::Pause: return "pause";
  }
  return "";
}

}  // namespace lr
