#pragma once
// The resume countdown after a pause: its animation (on real time, since the game stands at
// time scale 0) calls `showdelaytext` once a count. Each call shows the count and lowers it;
// the call that brings it to 0 sets it back to 3, gives the game the time scale saved by the
// pause panel and hides the countdown. `delaysecons` is 3 whenever no countdown is running,
// which is how the pause panel knows to refuse a pause meanwhile.

#include "platform/object.h"

namespace lr {

class Label;

class Delaystart : public Component {
 public:
  inline static int delaysecons = 3;  // the count to show next

  Label* delaysecon = nullptr;        // the count on screen

  void OnStart() override;  // shows the count, then starts it from 3
  void showdelaytext();     // one count down; the last resumes the game
  void Getvalue();          // shows the count without lowering it
};

}  // namespace lr
