#pragma once
// Painting the interface's pictures ahead of their screens.
//
// Pictures are painted on their first use, so a screen's first showing would paint all of
// its own at once (a large card takes a few milliseconds). Once the title has been drawn (its
// Play button's picture is painted), this paints the rest one a frame while the title waits
// for the player, so no frame pays for many. Not during the loading bar: its steps resume at
// frame ends, so slower frames there (a slow machine, a sanitizer build) would lengthen it.
// A run that draws nothing paints none.

#include <cstddef>
#include <vector>

#include "platform/object.h"
#include "platform/ui_picture.h"

namespace scenes::screens {

class PaintAhead final : public lr::Component {
 public:
  lr::Picture drawn;                  // painted when its screen is first drawn: the start signal (none: at once)
  std::vector<lr::Picture> pictures;  // in the order their screens are likely to show

  void OnFrame() override;

 private:
  std::size_t next_ = 0;
};

}  // namespace scenes::screens
