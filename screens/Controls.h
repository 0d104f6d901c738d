#pragma once
// The controls panel: which key and gamepad button make each move of a run. A slot's button
// asks for a key ("press a key": Esc, or the pad's B, cancels), a key another move already
// uses is refused with a message, and the defaults come back on request. The profile keeps
// one value a slot ("bind_left_1", "bind_left_2", "bind_left_pad", ...), read at start.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace lr {

class KeyValueStore;

std::string BindingStoreKey(BindingSlot slot);
// The profile's bindings; the defaults where it has none, and all of them (with a log line)
// where what it holds does not make a whole set (a name twice, a key in a gamepad's slot).
ControlBindings ReadBindings(const KeyValueStore& store);
bool WriteBindings(KeyValueStore& store, const ControlBindings& bindings);  // false when the disk refused

class Controls : public Component {
 public:
  // Scene data.
  GameObject* panel = nullptr;
  std::array<std::array<Label*, kBindingSlots>, kControlCount> slots{};  // what each slot's button shows
  Label* message = nullptr;

  void OnStart() override;    // the profile's bindings reach the input
  void OnFrame() override;    // a capture takes the first key pressed after it began
  void OnDestroy() override;  // a capture never outlives the panel

  void Open();
  void Close();
  void Capture(Control control, int slot);  // the slot's button: waits for a key
  void ResetControls();
  bool capturing() const { return capture_.has_value(); }

 private:
  void Refresh();                       // every slot's label
  void Say(std::string_view english, std::string_view arabic);
  std::string Words(std::string_view english, std::string_view arabic) const;
  void EndCapture();
  void Take(const std::string& name);   // the captured key

  std::optional<BindingSlot> capture_;
  long long captureFrame_ = -1;
};

}  // namespace lr
