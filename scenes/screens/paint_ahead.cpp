#include "scenes/screens/paint_ahead.h"

namespace scenes::screens {

void PaintAhead::OnFrame() {
  if (!drawn.painted()) return;
  while (next_ < pictures.size() && pictures[next_].painted()) ++next_;  // shown already, or shared with a reload
  if (next_ < pictures.size()) pictures[next_++].Paint();
}

}  // namespace scenes::screens
