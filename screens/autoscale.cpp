#include "screens/autoscale.h"

#include "platform/ui.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"

namespace lr {

namespace {

// Length in characters, as the text shows them (the digits are one byte each anyway).
std::size_t Characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

void Pad(Label* label, std::string_view (*prefix)(std::size_t), autoscale::Padded& last) {
  if (!label) return;
  if (!last.made || label->text != last.from) {
    last.from = label->text;
    last.to.assign(prefix(Characters(last.from)));
    last.to += last.from;
    last.made = true;
  }
  ShowText(label, last.to);
}

}  // namespace

std::string_view ScorePrefix(std::size_t length) {
  if (length <= 2) return "0000";  // one digit gets five in all, two get six
  if (length == 3) return "000";
  if (length == 4) return "00";
  if (length == 5) return "0";
  return "";
}

std::string_view CoinPrefix(std::size_t length) {
  if (length <= 1) return "000";
  if (length == 2) return "00";
  if (length <= 4) return "0";  // four digits get five
  return "";
}

void autoscale::OnStart() { atsc = this; }

void autoscale::OnFrame() {
  if (Playermuving::isplay) toscale();
}

void autoscale::toscale() {
  Pad(distance, ScorePrefix, distancePadded_);
  Pad(valuecointxt, CoinPrefix, coinsPadded_);
}

}  // namespace lr
