/*
 * Builds the panel where the player changes key and gamepad bindings, and the button that opens
 * it. The panel is a grid with a row for each control and a column for each binding slot, above a
 * message line and the reset and done buttons. Clicks go to the `Controls` component, which in
 * turn is given the slot labels, the message label and the panel layer to work on. `BuildControls`
 * comes first, since `AddControlsButton` needs the component it returns.
 */
#include "scenes/screens/controls_panel.h"

#include <string>

#include "platform/ui.h"
#include "screens/Controls.h"

namespace scenes::screens {

using namespace lr;

namespace {

struct Row {
  Control control;
  const char* english;
  const char* arabic;
};
// The order here sets only the order on screen. The loop below reads `kControlCount` entries, so a
// new control needs its row here too.
constexpr Row kRows[] = {{Control::Left, "LEFT", "يسار"},   {Control::Right, "RIGHT", "يمين"},
                         {Control::Jump, "JUMP", "قفز"},    {Control::Roll, "ROLL", "تدحرج"},
                         {Control::Board, "BOARD", "اللوح"}, {Control::Pause, "PAUSE", "إيقاف مؤقت"}};

constexpr float kRowHeight = 130.0f;
constexpr float kFirstRow = -300.0f;  // from the card's top
// The columns are 210 apart and a slot is 205 wide, so 5 is left between neighbours; a wider slot
// would overlap the next.
constexpr float kSlotX[kBindingSlots] = {-60.0f, 150.0f, 360.0f};  // from the card's centre
constexpr float kSlotWidth = 205.0f;

}  // namespace

Controls& BuildControls(const Kit& kit, GameObject& canvas) {
  const Art& art = GetArt();
  GameObject& holder = kit.world.CreateObject("Controls", &canvas);  // always shown: it reads the bindings at start
  Controls& controls = holder.AddComponent<Controls>();
  GameObject& layer = kit.Fill(holder, "controlspanel");
  layer.AddComponent<Panel>().colour = kDim;
  GameObject& card = kit.Place(layer, "controlscard", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 1560.0f});
  kit.Picture(card, art.card);
  kit.Words(kit.Place(card, "controlsheading", {0.5f, 1.0f}, {0.0f, -60.0f}, {640.0f, 120.0f}), "CONTROLS", "التحكم",
            kHeadingSize, kGold);
  // The handlers copy this pointer, so the component must live as long as the buttons.
  Controls* target = &controls;
  GameObject& close = AddButton(kit, card, "closecontrols", {1.0f, 1.0f}, {-30.0f, -30.0f}, {130.0f, 130.0f}, art.round,
                                [target] { target->Close(); });
  Icon(kit, close, "closecontrolsicon", art.close, 30.0f);

  // The columns' heads: two keys, then the gamepad.
  kit.Words(kit.Place(card, "controlskeys", {0.5f, 1.0f}, {(kSlotX[0] + kSlotX[1]) * 0.5f, -210.0f}, {400.0f, 64.0f}),
            "KEYS", "المفاتيح", kCaptionSize, kMuted);
  kit.Words(kit.Place(card, "controlspad", {0.5f, 1.0f}, {kSlotX[kPadSlot], -210.0f}, {230.0f, 64.0f}), "GAMEPAD",
            "ذراع التحكم", kCaptionSize, kMuted);

  for (int r = 0; r < kControlCount; ++r) {
    const Row& row = kRows[r];
    // Rows go down from the card's top: the first at -300, the sixth at -300 - 5 * 130 = -950.
    const float y = kFirstRow - kRowHeight * static_cast<float>(r);
    const std::string base = std::string("bind_") + ControlKeyword(row.control);
    kit.Words(kit.Place(card, base + "caption", {0.5f, 1.0f}, {-330.0f, y}, {280.0f, 110.0f}), row.english, row.arabic,
              kCounterSize - 6.0f, kWhite);
    for (int s = 0; s < kBindingSlots; ++s) {
      // Key slots are numbered from 1 and the gamepad's slot ends in `_pad`, so a control's slots
      // are named like `_1`, `_2` and `_pad` after its keyword.
      const std::string name = s == kPadSlot ? base + "_pad" : base + "_" + std::to_string(s + 1);
      const Control control = row.control;
      GameObject& slot = AddButton(kit, card, name.c_str(), {0.5f, 1.0f}, {kSlotX[s], y}, {kSlotWidth, 110.0f}, art.row,
                                   [target, control, s] { target->Capture(control, s); });
      Label& label = kit.Text(kit.Fill(slot, name + "text", 10.0f, 0.0f, 10.0f, 0.0f), "-", kCaptionSize - 4.0f);
      label.maxLines = 1;
      label.gameObject().AddComponent<ArabicShaper>();
      // Indexed by the control's own value and not by the row number, so reordering `kRows` still
      // leaves each label with its control.
      controls.slots[static_cast<std::size_t>(row.control)][static_cast<std::size_t>(s)] = &label;
    }
  }

  Label& message = kit.Text(kit.Place(card, "controlsmessage", {0.5f, 0.0f}, {0.0f, 390.0f}, {900.0f, 110.0f}), "",
                            kCaptionSize, kGold);
  message.maxLines = 2;
  message.gameObject().AddComponent<ArabicShaper>();
  controls.message = &message;

  GameObject& reset = AddButton(kit, card, "ResetControls", {0.5f, 0.0f}, {0.0f, 240.0f}, {640.0f, 130.0f}, art.row,
                                [target] { target->ResetControls(); });
  kit.Words(kit.Fill(reset, "ResetControlstext"), "RESET TO DEFAULTS", "استعادة الافتراضي", kCounterSize - 6.0f);
  GameObject& done = AddButton(kit, card, "closecontrols_2", {0.5f, 0.0f}, {0.0f, 60.0f}, {520.0f, 160.0f}, art.done,
                               [target] { target->Close(); });
  kit.Words(kit.Fill(done, "closecontrols_2text", 0.0f, 10.0f, 0.0f, 0.0f), "DONE", "تم", kButtonTextSize, kNavy);

  FocusOn(layer, &close);
  // Hides the layer alone; its parent, which holds `Controls`, stays active.
  layer.SetActive(false);
  controls.panel = &layer;
  return controls;
}

void AddControlsButton(const Kit& kit, GameObject& card, Controls& controls) {
  Controls* target = &controls;
  GameObject& open = AddButton(kit, card, "OpenControls", {0.0f, 0.0f}, {22.0f, 70.0f}, {165.0f, 130.0f}, GetArt().row,
                               [target] { target->Open(); });
  kit.Words(kit.Fill(open, "OpenControlstext", 6.0f, 0.0f, 6.0f, 0.0f), "Controls", "التحكم", kCaptionSize - 4.0f);
}

}  // namespace scenes::screens
