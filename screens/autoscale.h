#pragma once
// The leading zeros of the in-run score and coin texts. It pads whatever its two labels hold
// when it runs, so it must run after the controller has written the plain numbers in the same
// frame (be created after it): a score of 7 shows "00007", 42 shows "000042", 123 "000123";
// coins 5 show "0005", 42 "0042", 123 and 1234 "0123" and "01234".
//
// Scene data: `distance` and `valuecointxt`, the labels (either may be left null).

#include <string>
#include <string_view>

#include "platform/object.h"

namespace lr {

class Label;

class autoscale : public Component {
 public:
  inline static Ref<autoscale> atsc;  // the one of the loaded game scene

  Label* distance = nullptr;      // the in-run score
  Label* valuecointxt = nullptr;  // the in-run coins

  void OnStart() override;  // publishes itself
  void OnFrame() override;  // pads while a run is on
  void toscale();           // pads now (the pause panel calls it too)

  // The last text padded on a label and what it became: the same number comes each frame.
  struct Padded {
    bool made = false;
    std::string from;
    std::string to;
  };

 private:
  Padded distancePadded_;
  Padded coinsPadded_;
};

// The zeros put before a score text and a coin text of that many characters.
std::string_view ScorePrefix(std::size_t length);
std::string_view CoinPrefix(std::size_t length);

}  // namespace lr
