#pragma once
// The double tap that uses one of the boards the profile owns: press, release, and a second
// press at most 0.2 s of game time after the first. The watch is re-armed 1 s after every
// second press, quick or slow; a slow one leaves the old first press standing until then,
// so it locks the board out for about a second.

#include "platform/object.h"

namespace lr {

class input : public Component {
 public:
  float delaytimerforitemvan = 0.0f;  // clock: game time summed while the tap is watched
  int alow = 0;                       // 1: the first press has been seen
  int alow1 = 0;                      // 1: a release has been seen after it
  float lasttimer = 0.0f;             // clock at the first press
  float secontme = 0.0f;              // clock at the second press

  void OnFrame() override;            // watches while a run is on and no board is in use
  void getinputitemvan();             // one frame of the double-tap watch
  Sequence inthevanite();             // uses a board one frame later
  Sequence delayclicagain();          // re-arms the watch after 1 s
};

}  // namespace lr
