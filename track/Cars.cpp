/*
 * Draws one index and walks the whole list, so showing the chosen car also hides the one left from
 * before.
 */
#include "track/Cars.h"

#include "platform/random.h"

namespace lr {

void Cars::OnEnable() {
  if (Car.empty()) return;
  // A null entry takes part in the draw; if it wins, no car is shown.
  const int shown = random().Range(0, static_cast<int>(Car.size()));
  for (int i = 0; i < static_cast<int>(Car.size()); ++i)
    if (Car[static_cast<std::size_t>(i)]) Car[static_cast<std::size_t>(i)]->SetActive(i == shown);
}

}  // namespace lr
