/*
 * Counts a paused game back in by showing 3, 2 and 1 on successive showdelaytext calls, the third
 * of which restores the time scale.
 */
#include "screens/Delaystart.h"

#include <string>

#include "platform/time.h"
#include "platform/ui.h"
#include "screens/UImanager.h"
#include "screens/inthepanelpause.h"

namespace lr {

void Delaystart::OnStart() {
  ShowText(delaysecon, std::to_string(delaysecons));
  // The static count outlives a scene, so one left by a cut-short countdown is reset here.
  delaysecons = 3;
}

void Delaystart::showdelaytext() {
  ShowText(delaysecon, std::to_string(delaysecons));
  delaysecons -= 1;
  if (delaysecons > 0) return;
  delaysecons = 3;
  time().timeScale = inthepanelpause::datatime;
  gameObject().SetActive(false);
}

void Delaystart::Getvalue() { ShowText(delaysecon, std::to_string(delaysecons)); }

}  // namespace lr
