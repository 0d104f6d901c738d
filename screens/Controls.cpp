/*
 * Runs the panel for changing controls and keeps the bindings in the player's profile. OnStart
 * loads the stored bindings into Input. Capture then marks one slot as waiting, OnFrame passes
 * pressed names to Take, and Take binds, refuses or cancels. The optional capture_ is the panel's
 * state: while it is set, Input is told that keys are being captured, and EndCapture undoes both
 * together. An accepted change takes effect in Input first and is then written to the store.
 */
#include "screens/Controls.h"

#include <vector>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/time.h"
#include "screens/UImanager.h"

namespace lr {

namespace {

struct ControlWords {
  const char* english;
  const char* arabic;
};

ControlWords WordsOf(Control control) {
  switch (control) {
    case Control::Left: return {"LEFT", "يسار"};
    case Control::Right: return {"RIGHT", "يمين"};
    case Control::Jump: return {"JUMP", "قفز"};
    case Control::Roll: return {"ROLL", "تدحرج"};
    case Control::Board: return {"BOARD", "اللوح"};
    case Control::Pause: return {"PAUSE", "إيقاف مؤقت"};
  }
  // Reached only by a value without a case above, which gets blank words.
  return {"", ""};
}

// An empty slot shows a dash, so it can be told from a missing label.
std::string Display(const std::string& name) { return name.empty() ? "-" : name; }

}  // namespace

// Keyboard slots are numbered from 1 in the key, so slot 0 ends in "_1", while the gamepad slot
// ends in "_pad". Changing this format would cut players off from their stored bindings.
std::string BindingStoreKey(BindingSlot slot) {
  const std::string base = std::string("bind_") + ControlKeyword(slot.control);
  return slot.slot == kPadSlot ? base + "_pad" : base + "_" + std::to_string(slot.slot + 1);
}

// Takes the profile as a whole or not at all: one name that cannot be bound brings back the full
// defaults, not a mixture.
ControlBindings ReadBindings(const KeyValueStore& store) {
  const ControlBindings defaults = ControlBindings::Defaults();
  ControlBindings read = defaults;
  // All slots are emptied before any is filled. Otherwise a profile that swaps the keys of Left
  // and Right would clash with a default not yet replaced.
  for (int c = 0; c < kControlCount; ++c)
    for (int s = 0; s < kBindingSlots; ++s) read.Clear({static_cast<Control>(c), s});
  for (int c = 0; c < kControlCount; ++c)
    for (int s = 0; s < kBindingSlots; ++s) {
      const BindingSlot slot{static_cast<Control>(c), s};
      const std::string key = BindingStoreKey(slot);
      // A missing key means the default, but a stored empty name means the player has none there.
      const std::string name = store.HasKey(key) ? store.GetString(key) : defaults.name(slot);
      if (name.empty()) continue;  // left empty on purpose
      if (read.Bind(slot, name) != BindResult::Ok) {
        LogWarning("controls: the profile's key for " + key + " (" + name + ") clashes or is no key; the defaults stand");
        return defaults;
      }
    }
  return read;
}

// Empty slots are written too, since a slot absent from the store would come back as its default.
bool WriteBindings(KeyValueStore& store, const ControlBindings& bindings) {
  std::vector<StoreWrite> writes;
  for (int c = 0; c < kControlCount; ++c)
    for (int s = 0; s < kBindingSlots; ++s) {
      const BindingSlot slot{static_cast<Control>(c), s};
      writes.push_back({BindingStoreKey(slot), StoreValue(bindings.name(slot))});
    }
  return store.SetAll(writes);
}

// ==== The panel ================================================================================

void Controls::OnStart() {
  // Without both services, Input keeps the bindings it already has.
  if (Input* input = services().input)
    if (const KeyValueStore* store = services().store) input->bindings() = ReadBindings(*store);
  Refresh();
}

// Input is shared and may outlive the panel, so it must not be left in capturing mode.
void Controls::OnDestroy() {
  if (capture_)
    if (Input* input = services().input) input->SetCapturingKeys(false);
}

void Controls::Open() {
  Show(panel, true);
  Say("", "");
  Refresh();
}

void Controls::Close() {
  EndCapture();
  Say("", "");
  Show(panel, false);
}

// Starting again while another slot waits simply moves the capture to the new slot.
void Controls::Capture(Control control, int slot) {
  Input* input = services().input;
  if (!input) return;
  capture_ = BindingSlot{control, slot};
  captureFrame_ = static_cast<long long>(time().frameCount);
  input->SetCapturingKeys(true);
  const ControlWords what = WordsOf(control);
  if (slot == kPadSlot)
    Say(std::string("Press a gamepad button for ") + what.english + " (B cancels)",
        std::string("اضغط زرًا في ذراع التحكم لـ") + what.arabic + " (B للإلغاء)");
  else
    Say(std::string("Press a key for ") + what.english + " (Esc cancels)",
        std::string("اضغط مفتاحًا لـ") + what.arabic + " (Esc للإلغاء)");
  Refresh();
}

void Controls::OnFrame() {
  if (!capture_) return;
  const Input* input = services().input;
  // The frame that began the capture is skipped, so that the press which chose the slot is not
  // taken as its new key.
  if (!input || static_cast<long long>(time().frameCount) == captureFrame_) return;
  for (const std::string& name : input->keys()) {
    Take(name);
    // Several names can arrive in one frame. Once one has ended the capture the rest must be
    // dropped, because Take reads capture_ without checking it.
    if (!capture_) return;
  }
}

// Needs a running capture and an Input, both checked by OnFrame.
void Controls::Take(const std::string& name) {
  Input* input = services().input;
  const BindingSlot slot = *capture_;
  // Tested before binding and for both kinds of slot, so neither name can be assigned from this
  // panel.
  if (name == "Escape" || name == "Pad B") {
    EndCapture();
    Say("Cancelled", "أُلغي");
    Refresh();
    return;
  }
  // Works on a copy, so a refused name leaves the live bindings untouched.
  ControlBindings wanted = input->bindings();
  std::optional<BindingSlot> holder;
  switch (wanted.Bind(slot, name, &holder)) {
    case BindResult::Ok: break;
    // A taken key ends the capture, and its holder keeps it. The wrong kind of device or a
    // reserved name only explains itself and goes on waiting, and an unknown name is passed over
    // silently.
    case BindResult::Taken: {
      const ControlWords other = WordsOf(holder->control);
      Say(name + " already does " + other.english, name + " مستخدم لـ" + other.arabic);
      EndCapture();
      Refresh();
      return;
    }
    case BindResult::WrongDevice:
      if (slot.slot == kPadSlot)
        Say("That is a key: press a gamepad button", "هذا مفتاح: اضغط زرًا في ذراع التحكم");
      else
        Say("That is a gamepad button: press a key", "هذا زر ذراع تحكم: اضغط مفتاحًا");
      return;  // still waiting, for the right kind
    case BindResult::Reserved:
      Say(name + " is kept by the game", name + " محجوز للعبة");
      return;
    case BindResult::Unknown: return;
  }
  input->bindings() = wanted;
  // Ended before Refresh, which would otherwise still show the slot as waiting.
  EndCapture();
  // If the write fails the new binding still works, but only until the bindings are next read from
  // the store.
  if (KeyValueStore* store = services().store; store && !WriteBindings(*store, wanted))
    Say("Saved for now: the profile could not be written", "حُفظ مؤقتًا: تعذّرت الكتابة في ملف اللاعب");
  else
    Say("", "");
  Refresh();
}

// Does nothing when no capture is running, so Close and ResetControls can call it at any time.
void Controls::EndCapture() {
  if (!capture_) return;
  capture_.reset();
  if (Input* input = services().input) input->SetCapturingKeys(false);
}

void Controls::ResetControls() {
  EndCapture();
  Input* input = services().input;
  if (!input) return;
  input->bindings() = ControlBindings::Defaults();
  if (KeyValueStore* store = services().store; store && !WriteBindings(*store, input->bindings()))
    Say("Saved for now: the profile could not be written", "حُفظ مؤقتًا: تعذّرت الكتابة في ملف اللاعب");
  else
    Say("Controls are back to their defaults", "عادت عناصر التحكم إلى الافتراضي");
  Refresh();
}

void Controls::Refresh() {
  const Input* input = services().input;
  if (!input) return;
  for (int c = 0; c < kControlCount; ++c)
    for (int s = 0; s < kBindingSlots; ++s) {
      const BindingSlot slot{static_cast<Control>(c), s};
      Label* label = slots[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
      // The waiting slot shows "..." in place of its present name.
      ShowText(label, capture_ && *capture_ == slot ? "..." : Display(input->bindings().name(slot)));
    }
}

// Language 0, or no store at all, gives English, and any other value Arabic. The setting is read
// on each call, so a change shows from the next message on.
std::string Controls::Words(std::string_view english, std::string_view arabic) const {
  const KeyValueStore* store = services().store;
  return std::string(!store || store->GetInt("Language") == 0 ? english : arabic);
}

void Controls::Say(std::string_view english, std::string_view arabic) { ShowText(message, Words(english, arabic)); }

}  // namespace lr
