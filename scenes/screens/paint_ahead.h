#pragma once
// Painting the interface's pictures ahead of their screens.
//
// Pictures are painted on their first use, so a screen's first showing would paint all of
// its own at once (a large card takes a few milliseconds). Once a frame has been drawn (the
// loading screen's picture is painted), this paints the rest one a frame while the loading
// bar runs, so no frame pays for many. A run that draws nothing paints none.

#include <cstddef>
#include <vector>

#include "platform/object.h"
#include "platform/ui_picture.h"

namespace scenes::screens {

class PaintAhead final : public lr::Component {
 public:
  lr::Picture drawn;                  // painted by the first frame drawn: the start signal (none: at once)
  std::vector<lr::Picture> pictures;  // in the order their screens are likely to show

  void OnFrame() override;

 private:
  std::size_t next_ = 0;
};

}  // namespace scenes::screens
