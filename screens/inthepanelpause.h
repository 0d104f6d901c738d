#pragma once
// The pause panel and its resume countdown.
//
// A pause during a run (the pause button, or the app going to the background) stops the game:
// time scale 0, sounds paused, the swipes ignored. It is refused while the runner is still in
// the slow start of a run (speed 10 or less) and while a resume countdown is running; a
// second pause keeps the time scale saved by the first. Resume hides the panel and shows the
// countdown (`Delaystart`), whose animation runs on real time and gives the game its saved
// time scale back after 3, 2, 1. The settings may be opened over the panel; they come back
// to it when closed.
//
// Scene data: every object may be left null. `showtextwhait` carries the countdown with its
// Animator (`amindelay`, bool "delay"); `panelseting` is the settings shown over the panel
// (alone: the menu `panelmain` stays hidden), the buttons are the menu's, kept out of the way.

#include "platform/object.h"

namespace lr {

class Animator;
class Label;

class inthepanelpause : public Component {
 public:
  inline static Ref<inthepanelpause> pauses;  // the panel of the loaded game scene
  inline static float datatime = 0.0f;        // the time scale saved by a pause
  inline static bool playagain = false;       // a run has been resumed or restarted
  inline static bool ispause = false;         // the settings were opened from the panel

  GameObject* panelpause = nullptr;      // the panel
  GameObject* panelshowitem = nullptr;   // the in-run bars, hidden while paused
  GameObject* showtextwhait = nullptr;   // the resume countdown
  Animator* amindelay = nullptr;         // its animation
  Label* delaysecon = nullptr;           // the panel's own countdown text
  int delaysecons = 3;
  GameObject* panelmain = nullptr;       // the menu, hidden again when the settings close
  GameObject* panelseting = nullptr;     // the settings
  GameObject* btnMe = nullptr;           // menu buttons kept out of the way meanwhile
  GameObject* btnbuyvan = nullptr;
  GameObject* btnsetinginthemain = nullptr;
  GameObject* btnopenshopinthemain = nullptr;
  GameObject* tabplaymain = nullptr;

  void OnStart() override;     // publishes itself; nothing paused

  void pause();                // the pause button, or the app paused during a run
  void Resume();               // the resume button: the countdown starts
  void OnenMenuSetting();      // the settings over the panel
  void closemenuseting();      // the settings closed: back to the panel
  void showdelaytext();        // the panel's own count: shows it and lowers it

 private:
  // Whether each menu button was shown before the settings hid it, to put back on closing.
  bool hidden_[5] = {};
};

}  // namespace lr
