/*
 * Runs the game's screens and the flow of a run, and applies the player's settings. OnStart resets
 * the screens, starts the loading bar and loads sound and language. Play_Btn opens the menu and
 * play starts Playdelay, which sets Playermuving::isplay; from then on OnFrame refreshes the
 * counters and raises the time scale with the score. playAgain restarts in place, Again returns to
 * the menu and gotohome reloads the scene. The volume and comfort buttons change a field, store it
 * and pass it on through ApplyVolumes or ApplyComfort.
 */
#include "screens/UImanager.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "audio_settings/AccessSettings.h"
#include "audio_settings/GameManager.h"
#include "audio_settings/Soundmanager.h"
#include "chaser_camera/IKanimation.h"
#include "chaser_camera/IkEmty.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "chaser_camera/folow.h"
#include "economy/managerdata.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/inthepanelpause.h"
#include "track/Makesupway.h"
#include "track/mapitro.h"

namespace lr {

Ref<UImanager> UImanager::uimanager;
int UImanager::coinmuving = 0;
int UImanager::coin = 0;
int UImanager::coinforuplv = 5000;
bool UImanager::selectkey = false;
bool UImanager::isRewarded = false;
// The controller's creation sets it too; the revive takes it away for a few seconds.
bool UImanager::getvan = true;

namespace {

constexpr int kLoadingSteps = 100;
constexpr float kLoadingStepWait = 0.05f;
constexpr float kSpeedUpStep = 0.05f;
constexpr float kSpeedUpCeiling = 1.1f;  // no speed-up once the time scale is above this
// The gentler speed: from a run's 0.8 three speed-ups, to 0.95 at the most.
constexpr float kGentleSpeedUpCeiling = 0.92f;
constexpr float kGentleTop = 0.95f;
constexpr int kVolumeStep = 10;          // percent a press of the volume buttons
constexpr float kCacheSeconds = 60.0f;
constexpr float kMusicOn = 1.0f;
constexpr float kSoundOn = 0.118f;
constexpr int kRestartPlacings = 4;      // runner placings after the first, 0.5 s apart
constexpr float kOverriddenAlpha = 0.35f; // music and effects buttons while the sound switch is off

void SetPicture(Image* image, const Picture& picture) {
  if (image) image->picture = picture;
}

// The headstart button's picture and press, switched on and off together.
void SetButtonUsable(GameObject* object, bool usable) {
  if (!object) return;
  if (Image* image = object->GetComponent<Image>()) image->SetEnabled(usable);
  if (Button* button = object->GetComponent<Button>()) button->SetEnabled(usable);
}

// Null while no profile exists; callers test for that and mostly show 0 instead.
const managerdata* Profile() { return managerdata::manager.get(); }

}  // namespace

void ShowText(Label* label, std::string_view text) {
  if (!label) return;
  if (ArabicShaper* shaper = label->gameObject().GetComponent<ArabicShaper>()) {
    shaper->text.assign(text);
    shaper->Refresh();
  } else {
    label->text.assign(text);
  }
}

// The reference is to the member text, which the next call with another number overwrites, so a
// caller that keeps the text must copy it.
const std::string& ShownNumber::Of(int number) {
  // `made_` covers the first call: number_ starts at 0, so without it Of(0) would return an empty
  // text.
  if (!made_ || number != number_) {
    number_ = number;
    made_ = true;
    text_ = std::to_string(number);
  }
  return text_;
}

// ==== Hooks ===================================================================================

void UImanager::OnCreate() { time().targetFrameRate = 300; }

void UImanager::OnStart() {
  InitialiseAds();
  ShowHighScores();
  SetingInStart();
  getvan = true;
  Closebox = true;
  // Audio_Cheacker comes before Check_Language, because the latter ends in ApplyComfort, which
  // draws the marks and text size that Audio_Cheacker has just loaded.
  Audio_Cheacker();
  Check_Language();
  const KeyValueStore* store = services().store;
  Is_ShowFPS = store && store->GetInt("showfps") == 1;
  ApplyShowFPS();
}

void UImanager::ShowHighScores() {
  const managerdata* profile = Profile();
  const int best = profile ? profile->getmuving() : 0;
  ShowText(Main_High_Score, std::to_string(best));
  // A best score of 0 shows the words instead of a number. Text reads the stored language itself,
  // so this works before Check_Language has run.
  ShowText(ShowHighscor3D, best == 0 ? Text("High score", "أعلى نتيجة") : std::to_string(best));
  ShowText(Tota_Coins, std::to_string(profile ? profile->Getcoin() : 0));
}

void UImanager::OnFrame() {
  const Time& t = time();
  cahe += t.deltaTime;
  // The engine keeps no download cache to clear; the clock still runs as the game expects.
  if (cahe > kCacheSeconds) cahe = 0.0f;

  if (Playermuving::player && Playermuving::isplay) {
    // Repeated on each frame of a run, so a game-over panel left open cannot stay over the game.
    Show(panellost, false);
    ShowRunCounters();
    if (Is_GentleSpeed) {
      // Sticky for the run: switching the gentler speed off later does not clear it; only play and
      // playAgain do.
      assistedrun = true;
      // Switched on during a run (from the pause), it slows a faster run down to its top.
      if (time().timeScale > kGentleTop) time().timeScale = kGentleTop;
    }
    // With the gentler speed on, a time scale of 0.90 may still rise to 0.95, which is above 0.92,
    // so the speed-ups end there.
    const float ceiling = Is_GentleSpeed ? kGentleSpeedUpCeiling : kSpeedUpCeiling;
    // The score has to pass the threshold, not just reach it: at 5001 the threshold goes from 5000
    // to 10000 and the time scale rises by 0.05. At most one speed-up happens a frame, and above
    // the ceiling the threshold stays where it is.
    if (time().timeScale <= ceiling && coinforuplv < coinmuving) {
      coinforuplv *= 2;
      time().timeScale += kSpeedUpStep;
    }
  }

  // Real frame time: with game time the readout would count faster at high time scales and
  // run off to infinity while paused.
  deltaTime += (t.unscaledDeltaTime - deltaTime) * 0.1f;
  // The average starts at 0 and moves a tenth of the way each frame, so steady frames of 1/60 s
  // first read 600 and then settle towards 60. The test above 0 keeps the division valid.
  if (SHOW && Is_ShowFPS && deltaTime > 0.0f) {
    const int fps = static_cast<int>(std::lround(1.0f / deltaTime));
    // The comparison has to come before Of, which overwrites the number it compares with. The line
    // is rebuilt only when the rounded rate changes.
    if (!fpsText_.made() || fps != fpsText_.number()) fpsLine_ = "FPS : " + fpsText_.Of(fps);
    SHOW->text.assign(fpsLine_);
  }
}

void UImanager::ShowRunCounters() {
  ShowText(cointxt, scoreText_.Of(coinmuving));
  ShowText(coinmain, coinsText_.Of(coin));
  // With a best of 1200 and a score of 1000 this is 200; once the score equals or passes the best,
  // the label shows "000".
  const int toBest = (Profile() ? Profile()->getmuving() : 0) - coinmuving;
  ShowText(gettex, toBest >= 1 ? std::string_view(toBestText_.Of(toBest)) : std::string_view("000"));
}

// ==== Start-up and menu =======================================================================

void UImanager::ResetScreens() {
  ShowText(yourkey, std::to_string(Profile() ? Profile()->getkey() : 0));
  coin = 0;
  coinmuving = 0;
  // Cached here for Play_Btn and Playdelay; it stays null without a rig or an Animator on it, and
  // both test for that.
  amin = camerafolow ? camerafolow->GetComponent<Animator>() : nullptr;
  // The controller becomes reachable for other components only here, not at its creation.
  uimanager = this;
  Show(panellost, false);
  Show(panelseleckey, false);
  Show(panelcoin, false);
  // The gates are reopened and the offer flags cleared, so nothing left over from the previous run
  // blocks or pays for the next one.
  alowcall = true;
  selectkey = false;
  isRewarded = false;
  showthenewsocore = false;
  Show(newcoinmaxmung, false);
  calll = true;
  Show(btnplay, true);
  CloseShop();
  buyitemboxintheshop = false;
  showitembuyflylong();
  // Has to follow showitembuyflylong, which shows the button when headstarts are owned; that call
  // is wanted here for the count, while the button itself waits for a run.
  Show(btnitemfly, false);
}

void UImanager::SetingInStart() {
  ResetScreens();
  Show(panelbox, false);
  Show(paneloading, true);
  // The sequence goes on over later frames, so OnStart continues with sound and language while the
  // bar is still filling.
  StartSequence(Loadingonthestart());
}

Sequence UImanager::Loadingonthestart() {
  Show(paneloading, true);
  awakemainmenu();
  // awakemainmenu filled the counters but also showed the menu, which must stay hidden behind the
  // loading bar and the title.
  Show(panelmain, false);
  float i = 0.0f;
  while (i < kLoadingSteps) {
    // One wait a step: 100 steps of 0.05 s make 5 s.
    co_await wait_seconds(kLoadingStepWait);
    const float fill = i / 100.0f;
    if (Filler) Filler->fillAmount = fill;
    // The exact comparison holds because `i` takes whole values: 99 / 100 rounds to the same float
    // as 0.99f. That is the last step, so the bar ends at 99 %. A step size or count that skips 99
    // would leave the loading screen up and the title hidden.
    if (fill == 0.99f) {
      Show(paneloading, false);
      Show(Main, true);
    }
    i += 1.0f;
  }
}

void UImanager::awakemainmenu() {
  Show(showbuyvaninthemain, false);
  Show(showsetting, false);
  Show(panelmain, true);
  const managerdata* profile = Profile();
  // One text serves both board labels, so they cannot differ.
  const std::string boards = std::to_string(profile ? profile->getvan() : 0);
  ShowText(showvan, boards);
  ShowText(showvan1, boards);
  ShowText(showcoin, std::to_string(profile ? profile->Getcoin() : 0));
  ShowText(showkey, std::to_string(profile ? profile->getkey() : 0));
  ShowBestRunButton();
}

// ==== Buttons =================================================================================

void UImanager::Play_Btn() {
  if (amin) amin->SetEnabled(true);
  if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayBackgroudSound();
  awakemainmenu();
}

void UImanager::play() {
  // Cleared before the run starts; OnFrame sets it again if the gentler speed is on.
  assistedrun = false;
  Show(panelcoin, true);
  Show(panelmain, false);
  StartSequence(Playdelay());
  if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayPoliceSound();
}

// Starts a run in stages: the intro and the chaser at once, the rig's animation after 0.3 s,
// control and speed after 0.8 s, and the headstart button after 2.8 s if one is owned. The
// singletons are fetched again after each wait rather than held, since an object may be gone by
// then.
Sequence UImanager::Playdelay() {
  if (mapitro* intro = mapitro::instance.get()) intro->Muvingship();
  if (emty* chaser = emty::emtyplayer.get()) chaser->StartSequence(chaser->intheplay());
  co_await wait_seconds(0.3f);

  if (amin) amin->SetBool("play", true);
  folow::distance = 10.0f;
  co_await wait_seconds(0.5f);

  // From here OnFrame treats the run as live and starts showing its counters.
  Playermuving::isplay = true;
  Playermuving::speedmuving = 5.0f;
  const KeyValueStore* store = services().store;
  // The tutorial shows while the profile has no "hd" key, whatever value the key would hold; it is
  // not written here.
  if (store && !store->HasKey("hd")) Show(UIHowToPlay, true);
  // Picture and press go off before showitembuyflylong can make the object active, so the button
  // neither shows nor reacts until the wait below is over.
  SetButtonUsable(btnitemfly, false);
  if (Playermuving* runner = Playermuving::player.get()) runner->muvingtomodelonthestart();
  showitembuyflylong();
  if (amin) {
    amin->SetBool("play", true);
    amin->SetBool("again", false);
  }
  Show(btnplay, false);
  if (emty* chaser = emty::emtyplayer.get()) chaser->actac();
  emty::die = 1;
  if (!Profile() || Profile()->GetFly() <= 0) co_return;
  co_await wait_seconds(2.0f);

  SetButtonUsable(btnitemfly, true);
  Show(btnitemfly, true);
  // Read again, because the count may have changed during the wait.
  ShowText(CountItemFly, std::to_string(Profile() ? Profile()->GetFly() : 0));
  StartSequence(timerforshowbtnitem());
}

void UImanager::playAgain() {
  // A second press is ignored until playagain sets `calll` again after 0.5 s; otherwise two
  // restart sequences would run side by side.
  if (!calll) return;
  assistedrun = false;
  Show(BtnPause, true);
  // The last run may have ended with another capsule shape, so the standing one is put back before
  // the runner is placed.
  if (Playermuving* runner = Playermuving::player.get())
    if (CapsuleCollider* capsule = runner->gameObject().GetComponent<CapsuleCollider>())
      capsule->SetShape(kStandingShape.center, kStandingShape.radius, kStandingShape.height);
  // Set outright, which drops the speed-ups gained in the last run. The restart has no slow start:
  // the speed is 15 at once, against 5 in Playdelay.
  time().timeScale = 0.8f;
  Playermuving::speedmuving = 15.0f;

  Show(Playagainshowhide, false);
  calll = false;
  coin = 0;
  // Score and coins are zeroed before the sequence sets `isplay`, so the counters do not show the
  // old run's numbers.
  coinmuving = 0;
  Show(panellost, false);
  Show(panelseleckey, false);
  Show(paneloading, false);

  if (Perencamera* rig = Perencamera::managerscen.get()) rig->playallgame();
  StartSequence(playagain());
  showitembuyflylong();
  if (emty* chaser = emty::emtyplayer.get()) chaser->ResutTranformemty();
}

Sequence UImanager::playagain() {
  Playermuving::isplay = true;
  co_await wait_seconds(0.5f);
  // The gate opens here, but the restart button stays hidden until the end of the sequence, after
  // 2.5 s of waits.
  calll = true;
  if (Playermuving* runner = Playermuving::player.get()) runner->clicontheplayagainseleckey();
  showitembuyflylong();
  OnOpenFlyAgain();
  // With the call above the runner is placed five times: after 0.5, 1, 1.5, 2 and 2.5 s.
  for (int i = 0; i < kRestartPlacings; ++i) {
    co_await wait_seconds(0.5f);
    if (Playermuving* runner = Playermuving::player.get()) runner->clicontheplayagainseleckey();
  }
  Show(Playagainshowhide, true);
  StartSequence(timerforshowbtnitem());
}

void UImanager::gotohome() {
  // The time scale and the statics below are not part of the scene, so loading it again would not
  // reset them; a run ended at 0.95 would otherwise carry that speed into the menu.
  time().timeScale = 1.0f;
  IkEmty::iklegth = 0.0f;
  IkEmty::iklegth1 = 0.0f;
  IKanimation::iklegth = 0.0f;
  Playermuving::backnowmuvingship = true;
  world().LoadScene("mainlv");
}

void UImanager::Again() {
  ResetScreens();
  // ResetScreens leaves the loading screen and the menu as they are, and no bar runs here to
  // change them, so both are set by hand.
  Show(paneloading, false);
  Show(panelmain, true);
  ShowBestRunButton();
}

void UImanager::ExitGame() { world().Quit(); }

void UImanager::Ontherchangetimer() {
  // A slider value of 80 gives a time scale of 0.8.
  if (timer) time().timeScale = timer->value() / 100.0f;
}

// ==== Headstart button ========================================================================

void UImanager::showitembuyflylong() {
  const int count = Profile() ? Profile()->GetFly() : 0;
  if (count > 0) {
    Show(btnitemfly, true);
    const Playermuving* runner = Playermuving::player.get();
    // Picture and press come on only once the runner is past z = 10. Nearer than that they keep
    // their state, so the switch-off in Playdelay holds at the start of a run.
    if (runner && runner->transform().position().z > 10.0f) SetButtonUsable(btnitemfly, true);
  } else {
    Show(btnitemfly, false);
  }
  ShowText(CountItemFly, std::to_string(count));
}

void UImanager::OnOpenFlyAgain() {
  if (!Profile() || Profile()->GetFly() <= 0 || !panelshowitem) return;
  // Undoes the "clic" that ClicOnFly sets, so that the next press can play the animation again.
  if (Animator* animation = panelshowitem->GetComponent<Animator>()) animation->SetBool("clic", false);
}

// A press with no headstart left is refused: the button stays shown after the last one is
// used, and the count must not go below zero.
void UImanager::ClicOnFly() {
  managerdata* profile = managerdata::manager.get();
  Playermuving* runner = Playermuving::player.get();
  if (!delayforgetitemfly || !Playermuving::isplay || !profile || !runner || profile->GetFly() <= 0) return;
  if (Perencamera* rig = Perencamera::managerscen.get()) rig->ShowEffcts(true);
  // Closed until GetFlyItem opens it 1 s later, so a quick double press spends one headstart.
  delayforgetitemfly = false;
  StartSequence(GetFlyItem());
  Manageritem::usingbayitembuy = true;
  if (Makesupway* track = Makesupway::makemap.get())
    track->StartSequence(track->createcoinforitemflylong(runner->transform().position().z + 40.0f));
  if (panelshowitem)
    if (Animator* animation = panelshowitem->GetComponent<Animator>()) animation->SetBool("clic", true);
  profile->SaveFly(-1);
  runner->StartSequence(runner->delaydestroiitemlong());
  // Read back after SaveFly, so the label shows the count as the profile now holds it.
  ShowText(CountItemFly, std::to_string(profile->GetFly()));
}

Sequence UImanager::GetFlyItem() {
  co_await wait_seconds(1.0f);
  delayforgetitemfly = true;
}

Sequence UImanager::timerforshowbtnitem() {
  co_await wait_seconds(3.0f);
  Show(btnitemfly, false);
}


// ==== Settings and language ===================================================================

void UImanager::SetMusicVolume(float volume) {
  for (AudioSource* source : Music)
    if (source) source->SetVolume(volume);
}

void UImanager::Audio_Cheacker() {
  const KeyValueStore* store = services().store;
  // Read once a scene: a value the game never writes reads as its default, and the log says so.
  const AccessSettings comfort = ReadAccessSettings(store, true);
  Music_Volume = comfort.musicVolume;
  Sound_Volume = comfort.soundVolume;
  Is_ReducedMotion = comfort.reducedMotion == 1;
  Is_GentleSpeed = comfort.gentleSpeed == 1;
  Text_Size = comfort.textSize;
  // A volume of 0 is the same as off.
  Is_Music = (!store || store->GetInt("Music") == 0) && Music_Volume > 0;
  SetMusicVolume(Is_Music ? kMusicOn : 0.0f);
  SetPicture(Music_Toogle, Is_Music ? Music_Toogled : Music_UnToogle);
  // The "Sound" key is stored inverted, as "Music" is: 0 means on and 1 means off. Without a store
  // the sound is on.
  Is_Sound = (!store || store->GetInt("Sound") == 0) && Sound_Volume > 0;
  if (Sounds) Sounds->SetVolume(Is_Sound ? kSoundOn : 0.0f);
  SetPicture(Sound_Toogle, Is_Sound ? Sound_Toogled : Sound_UnToogle);
  if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->SetEffectsOn(Is_Sound);
  ApplyVolumes();
  ApplyComfort();
}

void UImanager::ApplyShowFPS() {
  // The parent is switched when there is one, so the readout's back goes with it; otherwise the
  // label's own object is.
  if (SHOW) Show(SHOW->gameObject().parent() ? SHOW->gameObject().parent() : &SHOW->gameObject(), Is_ShowFPS);
  if (ShowFPS_Mark) ShowFPS_Mark->picture = Is_ShowFPS ? English_CheckMark : English_UnCheckMark;
}

void UImanager::ShowFPS_On_Off_Btn() {
  Is_ShowFPS = !Is_ShowFPS;
  ApplyShowFPS();
  if (KeyValueStore* store = services().store) store->SetInt("showfps", Is_ShowFPS ? 1 : 0);
}

void UImanager::SetMusicOn(bool on) {
  Is_Music = on;
  SetMusicVolume(Is_Music ? kMusicOn : 0.0f);
  SetPicture(Music_Toogle, Is_Music ? Music_Toogled : Music_UnToogle);
  KeyValueStore* store = services().store;
  // Inverted to match Audio_Cheacker, which takes 0 as on.
  if (store) store->SetInt("Music", Is_Music ? 0 : 1);
  if (Is_Music && Music_Volume == 0) {  // on again after a volume of 0: at full volume
    Music_Volume = 100;
    if (store) store->SetInt(kMusicVolumeKey, Music_Volume);
  }
  ApplyVolumes();
}

void UImanager::SetSoundOn(bool on) {
  Is_Sound = on;
  if (Sounds) Sounds->SetVolume(Is_Sound ? kSoundOn : 0.0f);
  SetPicture(Sound_Toogle, Is_Sound ? Sound_Toogled : Sound_UnToogle);
  if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->SetEffectsOn(Is_Sound);
  KeyValueStore* store = services().store;
  if (store) store->SetInt("Sound", Is_Sound ? 0 : 1);
  // A volume of 0 would leave the switch on with nothing heard, and the next start would read it
  // as off, so it goes to 100.
  if (Is_Sound && Sound_Volume == 0) {
    Sound_Volume = 100;
    if (store) store->SetInt(kSoundVolumeKey, Sound_Volume);
  }
  ApplyVolumes();
}

void UImanager::Music_On_Off_Btn() { SetMusicOn(!Is_Music); }

void UImanager::Sound_On_Off_Btn() { SetSoundOn(!Is_Sound); }

// The buttons move the volume heard a step; at 0 the group is off, and its last volume waits
// for the on button.
void UImanager::Music_Volume_Down() { Set_Music_Volume((Is_Music ? Music_Volume : 0) - kVolumeStep); }

void UImanager::Music_Volume_Up() { Set_Music_Volume((Is_Music ? Music_Volume : 0) + kVolumeStep); }

void UImanager::Sound_Volume_Down() { Set_Sound_Volume((Is_Sound ? Sound_Volume : 0) - kVolumeStep); }

void UImanager::Sound_Volume_Up() { Set_Sound_Volume((Is_Sound ? Sound_Volume : 0) + kVolumeStep); }

void UImanager::Set_Music_Volume(int percent) {
  SetGroupVolume(Music_Volume, kMusicVolumeKey, Is_Music, &UImanager::SetMusicOn, percent);
}

void UImanager::Set_Sound_Volume(int percent) {
  SetGroupVolume(Sound_Volume, kSoundVolumeKey, Is_Sound, &UImanager::SetSoundOn, percent);
}

// `volume` refers to the group's own field, which `switchOn` reads and may change; `on` is a copy
// of the state before the call.
void UImanager::SetGroupVolume(int& volume, std::string_view key, bool on, void (UImanager::*switchOn)(bool),
                               int percent) {
  // A step past either end is held: 95 + 10 gives 100, and 5 - 10 gives 0, which switches the
  // group off.
  percent = std::clamp(percent, 0, 100);
  if (percent == 0) {
    if (on) (this->*switchOn)(false);
    // Neither the field nor the key takes the 0, so a group at 30 comes back at 30 when switched
    // on. The call is needed even if the group was already off, to put a dragged slider back to 0.
    ApplyVolumes();
    return;
  }
  // Has to come before `switchOn`, which raises a volume of 0 to 100: otherwise going from 0 to 10
  // % would jump to full volume.
  volume = percent;
  if (KeyValueStore* store = services().store) store->SetInt(key, volume);
  if (!on) (this->*switchOn)(true);
  // Needed when the group was already on and `switchOn` did not run.
  ApplyVolumes();
}

void UImanager::ApplyVolumes() {
  // A group that is off counts as 0 for the mixer, slider and text alike, while its field keeps
  // the last volume.
  const int music = Is_Music ? Music_Volume : 0;
  const int sound = Is_Sound ? Sound_Volume : 0;
  if (Audio* audio = services().audio) {
    audio->SetBusVolume(AudioBus::Music, static_cast<float>(music) / 100.0f);
    audio->SetBusVolume(AudioBus::Effects, static_cast<float>(sound) / 100.0f);
  }
  for (auto [slider, text, percent] : {std::tuple{Music_Volume_Slider, Music_Volume_Text, music},
                                       std::tuple{Sound_Volume_Slider, Sound_Volume_Text, sound}}) {
    if (slider) {
      // The range is set before the value, so that a percentage such as 70 fits the slider
      // whatever range the scene gave it.
      slider->SetMaxValue(100.0f);
      slider->SetValue(static_cast<float>(percent));
    }
    ShowText(text, std::to_string(percent) + " %");
  }
}

void UImanager::ApplyComfort() {
  SetPicture(ReducedMotion_Mark, Is_ReducedMotion ? English_CheckMark : English_UnCheckMark);
  SetPicture(GentleSpeed_Mark, Is_GentleSpeed ? English_CheckMark : English_UnCheckMark);
  // The percentage becomes a factor: 125 gives 1.25.
  if (Screen* screen = services().screen) screen->textScale = static_cast<float>(Text_Size) / 100.0f;
  ShowText(TextSize_Text, Text("Text size ", "حجم النص ") + std::to_string(Text_Size) + " %");
}

void UImanager::ReducedMotion_On_Off_Btn() {
  Is_ReducedMotion = !Is_ReducedMotion;
  if (KeyValueStore* store = services().store) store->SetInt(kReducedMotionKey, Is_ReducedMotion ? 1 : 0);
  ApplyComfort();
}

void UImanager::TextSize_Btn() {
  Text_Size = NextTextSize(Text_Size);
  if (KeyValueStore* store = services().store) store->SetInt(kTextSizeKey, Text_Size);
  ApplyComfort();
}

void UImanager::GentleSpeed_On_Off_Btn() {
  // The time scale is not touched here; OnFrame applies the new ceiling on the next frame of a
  // run.
  Is_GentleSpeed = !Is_GentleSpeed;
  if (KeyValueStore* store = services().store) store->SetInt(kGentleSpeedKey, Is_GentleSpeed ? 1 : 0);
  ApplyComfort();
}

void UImanager::Check_Language() {
  const KeyValueStore* store = services().store;
  // The same test as in Text: 0 or no store means English, any other value Arabic.
  if (!store || store->GetInt("Language") == 0)
    Check_Language_English();
  else
    Check_Language_Arabic();
}

void UImanager::Check_Language_English() {
  SetPicture(English_Laguage, English_CheckMark);
  SetPicture(Arabic_Laguage, Arabic_UnCheckMark);
  if (GameManager* manager = GameManager::instance.get()) manager->Select_English();
  Is_English = true;
  // The texts the controller writes itself follow the new language.
  ShowHighScores();
  // Text goes by the stored "Language" value and not by Is_English, so that key must already hold
  // the new choice when these refreshes run.
  RefreshSoundIndicator();
  ApplyComfort();
}

void UImanager::Check_Language_Arabic() {
  SetPicture(English_Laguage, English_UnCheckMark);
  SetPicture(Arabic_Laguage, Arabic_CheckMark);
  if (GameManager* manager = GameManager::instance.get()) manager->Select_Arabic();
  Is_English = false;
  ShowHighScores();
  RefreshSoundIndicator();
  ApplyComfort();
}

void UImanager::RefreshSoundIndicator() {
  const managerdata* profile = Profile();
  if (!profile) return;
  const int setting = profile->getsetting();
  // With every sound off, the music and effects buttons read as overridden, not as on.
  for (Image* toggle : {Music_Toogle, Sound_Toogle})
    if (toggle) toggle->colour.w = setting == 0 ? kOverriddenAlpha : 1.0f;
  // Only 0 and 1 are known settings; with any other value the indicator and its text stay as they
  // were.
  if (setting == 0) {
    Show(notshowsound ? &notshowsound->gameObject() : nullptr, true);
    ShowText(showsown, Text("Sound OFF", "الصوت مطفأ"));
  } else if (setting == 1) {
    Show(notshowsound ? &notshowsound->gameObject() : nullptr, false);
    ShowText(showsown, Text("Sound On", "الصوت يعمل"));
  }
}

void UImanager::LoadDataSound() { RefreshSoundIndicator(); }

void UImanager::cliconthesetting() {
  RefreshSoundIndicator();
  Show(showsetting, true);
}

void UImanager::changesound() {
  managerdata* profile = managerdata::manager.get();
  if (!profile) return;
  // The value before the switch. It decides the new one, and the check further down uses it too,
  // so an unknown value is neither changed nor followed by music.
  const int setting = profile->getsetting();
  if (setting == 0)
    profile->savesetting(1);
  else if (setting == 1)
    profile->savesetting(0);
  RefreshSoundIndicator();
  if (setting != 0 && setting != 1) return;
  // Called after the new setting is saved, for both directions of the switch.
  if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayBackgroudSound();
}

void UImanager::closeonthesetting() {
  Show(showsetting, false);
  // While the game is paused, the pause panel is told too, so that it can follow the settings
  // panel's closing.
  if (inthepanelpause::ispause)
    if (inthepanelpause* panel = inthepanelpause::pauses.get()) panel->closemenuseting();
}

std::string UImanager::Text(std::string_view english, std::string_view arabic) const {
  const KeyValueStore* store = services().store;
  return std::string(!store || store->GetInt("Language") == 0 ? english : arabic);
}

std::vector<std::string> UImanager::ShownPanels() const {
  std::vector<std::string> shown;
  for (const GameObject* panel : {paneloading, Main, panelmain, showsetting, showbuyvaninthemain, shoppanel, panelcoin,
                                  UIHowToPlay, panelseleckey, notinapkey, panellost, newcoinmaxmung, panelbox})
    if (panel && panel->activeInHierarchy()) shown.push_back(panel->name());
  return shown;
}

}  // namespace lr
