#pragma once
// The swipe hints of a device's first run, on the tutorial overlay. As the runner passes
// depths 7.89, 28, 40 and 55 a hand sweeps right, left, up and down across the screen,
// fading as it goes; each hint plays once, and the right and left ones give way to the next.
// The down hint's end sets the game's time scale to 0.8, tells the social network that the
// tutorial is complete and hides the overlay. The overlay
// also hides itself as soon as the run stops, and its hints stop with it.
//
// Scene data: the overlay's child "stylemuving" (the moving hint, placed in screen pixels)
// and its child "img" (the picture, turned to point the way and faded).

#include "platform/object.h"

namespace lr {

class Image;

class howtoplay : public Component {
 public:
  inline static Ref<howtoplay> Howtoplay;  // the overlay of the loaded game scene

  GameObject* howtostyle = nullptr;        // "stylemuving"
  GameObject* howtostylerotay = nullptr;   // its "img"
  bool rightbol = true;                    // each hint still to come
  bool Leftbol = true;
  bool upbol = true;
  bool downbol = true;

  void OnStart() override;  // finds its parts
  void OnFrame() override;  // starts each hint at its depth; hides when the run stops

  Sequence ringht();
  Sequence left();
  Sequence up();
  Sequence down();

 private:
  void StartHint(float x, float y, float degrees);
  void Step(float dx, float dy, float fade);
  Image* picture() const;
  float alpha_ = 1.0f;
};

}  // namespace lr
