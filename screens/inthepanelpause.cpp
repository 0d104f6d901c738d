#include "screens/inthepanelpause.h"

#include <string>

#include "audio_settings/GameManager.h"
#include "audio_settings/Soundmanager.h"
#include "platform/animation.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "player/Playermuving.h"
#include "screens/Delaystart.h"
#include "screens/UImanager.h"
#include "screens/autoscale.h"

namespace lr {

namespace {

constexpr float kSlowestPausable = 10.0f;  // the slow start of a run (speed 5) cannot be paused

void SetPaused(bool paused) {
  if (GameManager* selections = GameManager::instance.get()) selections->isPause = paused;
}

}  // namespace

void inthepanelpause::OnStart() {
  pauses = this;
  playagain = true;
  ispause = false;
}

void inthepanelpause::pause() {
  if (!(Playermuving::speedmuving > kSlowestPausable) || Delaystart::delaysecons != 3) return;
  SetPaused(true);
  if (autoscale* zeros = autoscale::atsc.get()) zeros->toscale();
  if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->Pause();
  Show(panelpause, true);
  Show(panelshowitem, false);
  // A second pause (the app coming back to a paused game) keeps the first one's time scale.
  if (time().timeScale != 0.0f) datatime = time().timeScale;
  time().timeScale = 0.0f;
}

void inthepanelpause::Resume() {
  Show(showtextwhait, true);
  if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->Continued();
  Show(panelpause, false);
  Show(panelshowitem, true);
  if (amindelay) amindelay->SetBool("delay", false);
  playagain = true;
  SetPaused(false);
}

void inthepanelpause::OnenMenuSetting() {
  GameObject* const buttons[5] = {btnMe, btnbuyvan, btnsetinginthemain, btnopenshopinthemain, tabplaymain};
  // Only the settings over the paused run: the menu's counters and record stay away.
  Show(panelseting, true);
  for (int i = 0; i < 5; ++i) {
    hidden_[i] = buttons[i] && buttons[i]->activeSelf();
    Show(buttons[i], false);
  }
  ispause = true;
}

void inthepanelpause::closemenuseting() {
  Show(panelmain, false);
  // The menu's buttons come back as they were, or the menu would lack them after this run.
  GameObject* const buttons[5] = {btnMe, btnbuyvan, btnsetinginthemain, btnopenshopinthemain, tabplaymain};
  for (int i = 0; i < 5; ++i)
    if (hidden_[i]) Show(buttons[i], true);
  for (bool& hidden : hidden_) hidden = false;
  ispause = false;
}

void inthepanelpause::showdelaytext() {
  ShowText(delaysecon, std::to_string(delaysecons));
  delaysecons -= 1;
}

}  // namespace lr
