// The end of a run on screen: the new-high-score screen with the player's character when the
// best score was beaten, the game-over panel with its tally, and the restart button.

#include <string>

#include "audio_settings/Soundmanager.h"
#include "economy/managerdata.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "player/Playermuving.h"
#include "screens/NewHighscore.h"
#include "screens/UImanager.h"
#include "screens/UImanager_local.h"

namespace lr {

using flow_local::BestScore;
using flow_local::CharacterName;
using flow_local::CoinTotal;
using flow_local::KeysOwned;

namespace {

constexpr int kTallySteps = 20;
constexpr float kTallyStep = 0.06f;  // 20 steps: 1.2 s of game time
constexpr float kScreenPause = 1.0f;

}  // namespace

Sequence UImanager::playopenmenumainsocore() {
  if (!showthenewsocore) {
    Playermuving::isplay = false;
    ShowTallyStart();
    Show(panellost, true);
    co_await wait_seconds(kScreenPause);
    StartTally(true);
    Show(panelseleckey, false);
    co_await wait_seconds(kScreenPause);
  } else {
    Playermuving::isplay = false;
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlaynewHighscore();
    Show(newcoinmaxmung, true);
    LoaDingcharacterOnshowNewHideSocore();
    showthenewsocore = false;
    Show(panelseleckey, false);
    co_await wait_seconds(kScreenPause);
    // The tally waits for the tap on the screen.
  }
  alowcall = true;
  Show(Playagainshowhide, true);
  Show(notinapkey, false);
}

void UImanager::StartTally(bool withKeys) {
  ShowText(yourcoinmuving, std::to_string(BestScore()));
  StartSequence(delayforcoinmuving(coinmuving, coin));  // takes this run's values with it
  ShowText(yourcoin, std::to_string(CoinTotal()));
  if (withKeys) ShowText(yourkeytxt, std::to_string(KeysOwned()));
  coinmuving = 0;
  coin = 0;
}

// Until the count starts a second later, the card shows none of the last run's numbers.
void UImanager::ShowTallyStart() {
  if (gentlerunmark) {
    Show(&gentlerunmark->gameObject(), assistedrun);
    const managerdata* profile = managerdata::manager.get();
    ShowText(gentlerunmark, Text("Gentler speed: its own best ", "بسرعة ألطف: أفضل نتيجة لها ") +
                                std::to_string(profile ? profile->getassistbest() : 0));
  }
  ShowText(yourcoinmuvingnow, "0");
  ShowText(yourcoinnow, "0");
  ShowText(yourcoinmuving, std::to_string(BestScore()));
  ShowText(yourcoin, std::to_string(CoinTotal()));
  ShowText(yourkeytxt, std::to_string(KeysOwned()));
}

void UImanager::tabtabcontinued() { StartSequence(taptocontinuedinthenewsocore()); }

Sequence UImanager::taptocontinuedinthenewsocore() {
  if (NewHighscore* label = NewHighscore::newhigh.get()) label->backtotranform();
  Show(panelcoin, true);
  Show(opennewHideSocore, false);
  Show(newcoinmaxmung, false);
  ShowTallyStart();
  Show(panellost, true);
  co_await wait_seconds(kScreenPause);
  StartTally(false);
  Show(panellost, true);
}

Sequence UImanager::delayforcoinmuving(int value, int value1) {
  const int step = value / kTallySteps;
  const int step1 = value1 / kTallySteps;
  int shown = 0;
  int shown1 = 0;
  for (int i = 1; i <= kTallySteps; ++i) {
    co_await wait_seconds(kTallyStep);
    shown += step;
    shown1 += step1;
    // The last step shows the exact values, remainder and all.
    ShowText(yourcoinmuvingnow, std::to_string(i == kTallySteps ? value : shown));
    ShowText(yourcoinnow, std::to_string(i == kTallySteps ? value1 : shown1));
  }
}

void UImanager::LoaDingcharacterOnshowNewHideSocore() {
  Playermuving::isplay = false;
  Show(panelcoin, false);
  Show(opennewHideSocore, true);
  // The character the runner ran as: the profile's character name, as the runner and the
  // game-over panel read it (the stored index follows the character-select scene's order).
  const std::string chosen = CharacterName();
  for (GameObject* model : GameOver_Characters)
    if (model) Show(model, model->name() == chosen);
}

void UImanager::GetAllValueToPanelCoinLost() {
  ShowText(yourcoin, std::to_string(CoinTotal()));
  ShowText(yourkeytxt, std::to_string(KeysOwned()));
}

}  // namespace lr
