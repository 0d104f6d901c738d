#pragma once
// The title's letters: the title animation calls `startopen`, and the letters (shown from
// then on) fly in one
// after another, 0.05 s apart, 15 pixels a frame, up or down to their line: the height of
// `still` (the title's own words, hidden while the letters fly, so the title shows once), or
// without it four tenths of the screen's height. 1.5 s after the last has started they leave
// to the left in the same order, and the animator's bool "exir" plays the title's exit,
// which calls `off` to hide it and show `still` again.
//
// Scene data: `load`, whose children are the letters (widgets placed in screen pixels),
// `still`, and the Animator on the same object.

#include <vector>

#include "platform/object.h"

namespace lr {

class Animator;

class openitrotxt : public Component {
 public:
  GameObject* load = nullptr;        // the letters' parent
  GameObject* still = nullptr;       // the title's words that stand while the letters are away
  std::vector<GameObject*> text;     // the letters, gathered when it starts
  Animator* amin = nullptr;          // the title's own animator
  int x = 0;                         // letters that have started to rise

  void OnStart() override;
  void startopen();                  // the letters fly in
  void off();                        // the title goes

  Sequence Openletters();
  Sequence StandStill();             // with reduced motion: no letters fly, the words stand
  Sequence Rise(GameObject* letter);
  Sequence Leave(GameObject* letter);
};

}  // namespace lr
