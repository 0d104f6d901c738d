#pragma once
// The game-flow controller: the hub of the game's screens and the life of a run.
//
// It owns every panel of the interface and drives a run: the loading bar, the title, the
// menu with its counters, the start sequence, the in-run display with its speed-ups, the
// restart in place and the return home. It also carries the settings panel (the sound
// switch, the music and sound buttons, the language choice). Other components reach it
// through `uimanager`.
//
// Scene data. Every widget below is set by the scene and may be left null; the controller
// shows, hides and fills what is there. `camerafolow` is the camera rig's object, whose
// Animator has the bools "play" and "again". Created after the profile store, the sound
// manager, the runner, the scene selections and the camera rig.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/ui_picture.h"

namespace lr {

class Animator;
class AudioSource;
class Image;
class Label;
class Slider;

// A number's text, made again only when the number changed: a counter shown each frame.
class ShownNumber {
 public:
  const std::string& Of(int number);
  bool made() const { return made_; }
  int number() const { return number_; }

 private:
  std::string text_;
  int number_ = 0;
  bool made_ = false;
};

class UImanager : public Component {
 public:
  // ---- Run-wide values ----
  static Ref<UImanager> uimanager;  // the controller of the loaded game scene
  static int coinmuving;            // score of the current run
  static int coin;                  // coins picked up in the current run
  static int coinforuplv;           // next score at which the game speeds up
  static bool selectkey;            // the revive offer is to be paid with keys
  static bool isRewarded;           // a rewarded video was watched to its end
  static bool getvan;               // a board may be used by a double tap

  // ---- Flow state ----
  int checkthedie = 0;              // deaths in the current chain of revives
  int needkey = 0;                  // keys asked on the current revive offer
  bool alowcall = true;             // a new revive offer may start
  bool calll = true;                // the restart button may act
  bool showthenewsocore = false;    // the run beat the stored high score
  bool buyitemboxintheshop = false; // the open mystery box was bought in the shop
  bool Closebox = true;             // mystery box gates
  bool alowopen = true;
  bool alowdelay = true;            // board bar gate
  bool delayforgetitemfly = true;   // one headstart press a second
  float cahe = 0.0f;                // seconds since the asset cache was last cleared
  float deltaTime = 0.0f;           // smoothed frame time of the frame-rate readout
  std::string placementIdVideoAd = "video";

  // ---- Loading, title and menu ----
  GameObject* paneloading = nullptr;  // the loading screen
  Image* Filler = nullptr;            // its bar
  GameObject* Main = nullptr;         // the title layer
  GameObject* panelmain = nullptr;    // the main menu
  Label* showvan = nullptr;           // boards owned (two places)
  Label* showvan1 = nullptr;
  Label* showcoin = nullptr;          // coin total
  Label* showkey = nullptr;           // keys owned
  Label* Main_High_Score = nullptr;   // stored high score (two places)
  Label* ShowHighscor3D = nullptr;
  Label* Tota_Coins = nullptr;        // coin total
  GameObject* btnplay = nullptr;      // the menu's run button
  GameObject* bestrun = nullptr;      // the menu's best-run button: shown once a best run is kept
  GameObject* showbuyvaninthemain = nullptr;  // the menu's board popup

  // ---- In-run display ----
  GameObject* panelcoin = nullptr;
  Label* cointxt = nullptr;           // score
  Label* coinmain = nullptr;          // coins of the run
  Label* gettex = nullptr;            // points still needed to beat the high score
  Label* SHOW = nullptr;              // frame-rate readout, shown on its parent (its back) while Is_ShowFPS
  GameObject* BtnPause = nullptr;     // the pause button
  GameObject* btnitemfly = nullptr;   // the headstart button (Image and Button on it)
  Label* CountItemFly = nullptr;      // headstarts owned
  GameObject* panelshowitem = nullptr;  // the headstart button's animated panel ("clic")

  // ---- Revive offer, game over, box, tutorial, shop ----
  GameObject* panelseleckey = nullptr;
  Slider* timerforkey = nullptr;
  Label* yourkey = nullptr;
  Label* yourkeyneed = nullptr;
  GameObject* notinapkey = nullptr;
  GameObject* panellost = nullptr;
  Label* showhighscoreinpanellost = nullptr;
  GameObject* Playagainshowhide = nullptr;  // the restart button
  GameObject* newcoinmaxmung = nullptr;
  Label* newsoccoretxt = nullptr;
  GameObject* panelbox = nullptr;
  GameObject* UIHowToPlay = nullptr;  // the tutorial overlay
  GameObject* shoppanel = nullptr;

  // ---- Camera rig and debugging ----
  GameObject* camerafolow = nullptr;  // the camera rig; its Animator is cached in `amin`
  Animator* amin = nullptr;
  Slider* timer = nullptr;            // time-scale slider, value in hundredths

  // ---- Settings and language ----
  bool Is_English = true;
  bool Is_Music = true;
  bool Is_Sound = true;
  std::vector<AudioSource*> Music;    // muted by the music button
  AudioSource* Sounds = nullptr;      // muted by the sound button
  Image* English_Laguage = nullptr;   // language choice marks
  Image* Arabic_Laguage = nullptr;
  Picture English_CheckMark, English_UnCheckMark, Arabic_CheckMark, Arabic_UnCheckMark;
  Image* Music_Toogle = nullptr;      // music and sound button pictures
  Image* Sound_Toogle = nullptr;
  Picture Music_Toogled, Music_UnToogle, Sound_Toogled, Sound_UnToogle;
  bool Is_ShowFPS = false;            // the frame-rate readout, off unless "showfps" is 1
  Image* ShowFPS_Mark = nullptr;      // its switch's mark
  GameObject* showsetting = nullptr;  // the settings panel
  Image* notshowsound = nullptr;      // sound-off indicator
  Label* showsown = nullptr;          // "Sound On" or "Sound OFF"

  // ---- Comfort settings (each under its own key: audio_settings/AccessSettings.h) ----
  int Music_Volume = 100;             // percent the music plays at while it is on
  int Sound_Volume = 100;             // percent the effects play at while they are on
  bool Is_ReducedMotion = false;      // no camera shake or dip, no flashes, no flying title letters
  bool Is_GentleSpeed = false;        // the run's speed-ups stop at a lower ceiling
  int Text_Size = 100;                // percent every label is drawn at, as far as it fits
  bool assistedrun = false;           // the run has been played at the gentler speed
  Slider* Music_Volume_Slider = nullptr;  // the volume heard, 0 while off
  Slider* Sound_Volume_Slider = nullptr;
  Label* Music_Volume_Text = nullptr;     // the same in percent
  Label* Sound_Volume_Text = nullptr;
  Image* ReducedMotion_Mark = nullptr;
  Image* GentleSpeed_Mark = nullptr;
  Label* TextSize_Text = nullptr;         // the text size button's words
  Label* gentlerunmark = nullptr;         // on the game-over panel while the run was played at the gentler speed

  // ---- Hooks ----
  void OnCreate() override;  // asks for 300 frames a second
  void OnStart() override;   // counters, screens, loading bar, sound and language
  void OnFrame() override;   // cache clock, in-run display and speed-ups, frame-rate readout

  // ---- Start-up and menu ----
  void SetingInStart();           // every screen back to its start, then the loading bar
  Sequence Loadingonthestart();   // the 5 s bar; the title at its 100th step
  void awakemainmenu();           // the menu with its counters

  // ---- Buttons ----
  void Play_Btn();                // title Play: the rig's animation, music, menu
  void play();                    // start a run
  void playAgain();               // restart in place from the game-over panel
  void gotohome();                // reload the game scene
  void Watchlastrun();            // the game-over "watch": the run just ended, played back
  void Watchbestrun();            // the menu's best run, played back
  void ShowBestRunButton();       // the menu's best-run button, only while a best run is kept
  void Again();                   // back to the menu without reloading
  void Ontherchangetimer();       // time scale from the `timer` slider
  void ExitGame();                // ends the program

  // ---- Run ----
  Sequence Playdelay();           // the start sequence
  Sequence playagain();           // the restart sequence

  // ---- Headstart button ----
  void showitembuyflylong();      // shows it with its count while headstarts are owned
  void OnOpenFlyAgain();          // its animation back to the start
  void ClicOnFly();               // launches a headstart: a long flight with its coin trail
  Sequence GetFlyItem();          // lets the button be pressed again 1 s later
  Sequence timerforshowbtnitem(); // hides it 3 s later
  void CloseShop();

  // ---- Settings and language ----
  void Audio_Cheacker();          // music and sound buttons from the profile, at start
  void Check_Language();          // the stored language, at start
  void Check_Language_English();
  void Check_Language_Arabic();
  void Music_On_Off_Btn();
  void Sound_On_Off_Btn();
  void ShowFPS_On_Off_Btn();      // the frame-rate readout on or off, remembered
  void cliconthesetting();        // open the settings panel
  void closeonthesetting();
  void changesound();             // the settings panel's sound switch
  void LoadDataSound();           // the sound indicator again
  void Music_Volume_Down();       // 10 % less; at 0 the music is off
  void Music_Volume_Up();         // 10 % more; from off, on at 10 %
  void Sound_Volume_Down();
  void Sound_Volume_Up();
  // A volume set on its slider, in percent (held within 0..100); 0 turns it off as the
  // buttons do, more turns it on.
  void Set_Music_Volume(int percent);
  void Set_Sound_Volume(int percent);
  void ReducedMotion_On_Off_Btn();
  void TextSize_Btn();            // 100, 125, 150 %, then 100 again
  void GentleSpeed_On_Off_Btn();

  // The names of the panels that are shown now, for the console.
  std::vector<std::string> ShownPanels() const;

 private:
  void ResetScreens();            // what SetingInStart and Again share
  void ShowRunCounters();         // score, coins and the points to the best, as they are now
  void ShowHighScores();
  void RefreshSoundIndicator();
  void SetMusicVolume(float volume);
  void SetMusicOn(bool on);
  void SetSoundOn(bool on);
  void ApplyVolumes();            // the two groups of the mixer, the sliders and their percentages
  // One group's volume in percent, kept under its profile key; 0 switches the group off,
  // more switches it on.
  void SetGroupVolume(int& volume, std::string_view key, bool on, void (UImanager::*switchOn)(bool),
                      int percent);
  void ApplyComfort();            // the marks, the text size
  void ApplyShowFPS();
  // The in-run numbers' texts, made again only when a number changed.
  ShownNumber scoreText_;
  ShownNumber coinsText_;
  ShownNumber toBestText_;
  ShownNumber fpsText_;
  std::string fpsLine_;
  std::string Text(std::string_view english, std::string_view arabic) const;  // in the interface's language

  // ==== Power-up timer bars, the mystery box and the app's pause ==============================
  // Defined in UImanager_bars.cpp, UImanager_box.cpp and UImanager_pause.cpp. A bar sets its
  // power-up's flag, counts its life in ticks of 0.1 s of game time and ends it through the
  // runner; a box pays once each time it is shown.
 public:
  // ---- Timer bars: a slider and the panel behind it for each power-up ----
  Slider* timeriteam = nullptr;            // board
  Slider* timeriteamhut = nullptr;         // coin magnet
  Slider* timeriteamx2 = nullptr;          // double coins
  Slider* timeriteamgiay = nullptr;        // super sneakers
  Slider* timeriteambay = nullptr;         // headstart flight
  GameObject* panelslidervan = nullptr;
  GameObject* panelsliderhut = nullptr;
  GameObject* panelsliderx2 = nullptr;
  GameObject* panelslidergiay = nullptr;
  GameObject* panelsliderbay = nullptr;
  float valuex2 = 0.0f;                    // the magnet bar's shown value

  Sequence delayslideritem();              // board: 30 s
  Sequence delayslideritemhut();           // magnet, double coins, sneakers: 10 s + 3 s a level
  Sequence delayslideritemx2();
  Sequence delayslideritemgiay();
  Sequence delayslideritembay();           // headstart flight: ends it 3 s after it fills
  static int Getvalueslider(int level);    // ticks of a power-up at that upgrade level
  void DeleteAllSlider();                  // the five sliders stop (they stay shown)

  // ---- Mystery box ----
  Label* yourrandumitembox = nullptr;      // the prize line
  Label* showtexbox = nullptr;             // shown with the prize
  GameObject* showieffcts = nullptr;       // the sparkle
  bool boxpaid = false;                    // the box on screen has paid its prize

  void openbox();                          // the box screen; the Animator on this object plays it
  void tabtothebox();                      // a tap on the box
  void tabtoclosebox();
  void randumiteminthebox();               // draws and pays one of the four prizes
  Sequence DelayforOpen();                 // 5 s before the next opening
  Sequence delayOpen();                    // 2 s before the box may close

  void OnAppPause(bool paused) override;   // the pause panel opens during a run
  void OnAppFocus(bool focused) override;  // so does a focus loss

 private:
  SequenceId closeGate_{};                 // the running `delayOpen`, restarted by each tap

  // ==== The upgrade and consumables shop, and the menu's board popup ==========================
  // Defined in UImanager_shop.cpp. Each purchase pays and adds its goods in one store
  // transaction. An upgrade stops at its sixth level, the last with a price.
 public:
  // ---- Rows: each upgrade row has the children "Slider" (the level) and "txtseo" (the price) ----
  GameObject* imgjetpack = nullptr;
  GameObject* imgSuperSneakers = nullptr;
  GameObject* imgSuperMagnet = nullptr;
  GameObject* imgX2Coin = nullptr;
  GameObject* imgHoverboard = nullptr;
  GameObject* MysteryBox = nullptr;
  GameObject* imgheadstart = nullptr;
  Animator* layoutamin = nullptr;          // the expanded row's Animator ("open", "close"); none at first

  // ---- Tabs and counters ----
  GameObject* panel_main_shop = nullptr;
  GameObject* panel_Earm_Coin = nullptr;
  Label* txtkeyinshop = nullptr;
  Label* txtcoininshop = nullptr;
  Label* counHoverboard = nullptr;         // "You have " and the boards owned
  Label* showyouhaveHeadstar = nullptr;    // "You have " and the headstarts owned
  Label* showtextog_facebook = nullptr;    // the earn-coins tab's status line

  static constexpr int kTopUpgradeLevel = 6;
  static constexpr int kHoverboardPrice = 300;
  static constexpr int kMysteryBoxPrice = 500;
  static constexpr int kHeadstartPrice = 2000;

  void onpenshop();                        // the shop on its main tab
  void onpenshopEarm();                    // the shop on its earn-coins tab
  void ClicItemJetpack();                  // expand a row
  void ClicItemSuperSneakers();
  void ClicItemSuperMagnet();
  void ClicItemX2();
  void OpenBigMenuHoverboard();
  void OpenBigMenuMysteryBox();
  void OpenBigMenuHeadstart();
  void BuyitemJetpack();                   // the next level of an upgrade
  void BuyitemSuperSneakers();
  void BuyitemSuperMagnet();
  void BuyitemX2();
  void ClicBuyHoverboardInShop();
  void ClicBuyMysteryBox();                // opens the box at once, above the shop
  void ClicBuyHesdstart();
  void openbuyvan();                       // the menu's board popup: show, buy one, hide
  void clicthebtnbuyvan();
  void closebuyvan();

  void loaditem();                         // the four upgrade rows from the profile
  void loadatherimg(GameObject* image, int level, int price);
  void setanimation(GameObject* image);    // expands that row, collapsing the one before

 private:
  enum class Upgrade { Jetpack, SuperSneakers, SuperMagnet, X2 };
  void OpenShop(bool earnCoins);
  void BuyUpgrade(Upgrade upgrade);
  bool Pay(int price, const std::function<void()>& goods);  // one transaction; false when short or refused
  void RefreshShopCounters();

  // ==== Death, the revive offer, the rewarded video, game over and the new high score ========
  // Defined in UImanager_revive.cpp, UImanager_video.cpp and UImanager_lost.cpp. The run's
  // coins reach the coin total at each death, but each coin only once (`coincredited`).
 public:
  // ---- Game-over and new-high-score widgets ----
  Label* yourcoinmuving = nullptr;     // stored high score
  Label* yourcoinmuvingnow = nullptr;  // the run's score, counting up
  Label* yourcoinnow = nullptr;        // the run's coins, counting up
  Label* yourcoin = nullptr;           // coin total
  Label* yourkeytxt = nullptr;         // keys owned
  GameObject* opennewHideSocore = nullptr;         // the character's stage on the new-high-score screen
  std::vector<GameObject*> GameOver_Characters;    // one model a character, named by its profile name
  int coincredited = 0;                // coins of this run already added to the total
  bool declined = false;               // "no thanks" pressed on the running offer
  Image* seleckeyimage = nullptr;      // the pay-keys button's picture: greyed while the keys are too few

  // ---- Death and the revive offer ----
  void Lost();                         // a crash or a catch: best score, coins, then the offer
  void ontheseleckey();                // the pay-keys button
  void Nothanks();                     // the offer declined: it ends at once, as if run out
  void showNorinnapkey();              // the too-few-keys notice
  void Hidenotinnapkey();
  Sequence delayforAgain();            // the 7.5 s offer
  Sequence Delayvankey();              // no board by double tap for 3 s
  Sequence playnowintheseleckey();     // the runner back on the track

  // ---- Rewarded video ----
  void InitialiseAds();                // with the build's game identifier, at every start
  void ShowRewardedAd();               // the watch-video button
  Sequence ShowAdWhenReady(bool IsRewarded);
  void AdFinished(ShowResult result);

  // ---- Game over and the new high score ----
  Sequence playopenmenumainsocore();   // the game-over sequence
  void tabtabcontinued();              // the tap on the new-high-score screen
  Sequence taptocontinuedinthenewsocore();
  Sequence delayforcoinmuving(int value, int value1);  // the 1.2 s tally of a score and a coin count
  void LoaDingcharacterOnshowNewHideSocore();
  void GetAllValueToPanelCoinLost();   // coin total and keys owned

 private:
  void Revive();                       // shared by paying and a finished video
  void EndOfRun();                     // the offer ran out
  void StartTally(bool withKeys);      // shared by the game-over sequence and the tap
  void ShowTallyStart();               // the card as the count starts: this run's 0s, the totals
};

// Keys asked on the offer after the given number of deaths in a chain of revives: 1, 2, then
// 2 to the power of the count (the third asks 8). Held at the largest int past 2^30.
int KeyPrice(int checkthedie);

// Writes a label's text; through its ArabicShaper when it has one, so the shaper does not
// put back what it last held.
void ShowText(Label* label, std::string_view text);


}  // namespace lr
