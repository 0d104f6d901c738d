#pragma once
// The swipe hints of a device's first run, on the tutorial overlay. As the runner passes
// depths 7.89, 28, 40 and 55 a hint asks for a swipe right, left, up and down. Each hint
// holds the game still (time scale 0, as soon as swipes act: not in the slow start; not at
// all when the player has made that swipe since the last hint) with a
// large hand sweeping the way over the upper half of the screen, clear of the guard, and its
// words above; only the hinted swipe acts, and once it is made the game goes on at the time
// scale it had. The down hint's end sets the time scale to 0.8, tells the social network that the
// tutorial is complete and hides the overlay. The
// overlay also hides itself as soon as the run stops, and its hints stop with it.
//
// Scene data: the overlay's child "stylemuving" (the moving hint, placed in screen pixels)
// and its child "img" (the picture, turned to point the way and faded); `hinttexts` the
// words of each hint (right, left, up, down), shown one at a time; `swipes` the touch input.

#include <array>

#include "platform/object.h"
#include "player/SwipeControls.h"

namespace lr {

class Image;

class howtoplay : public Component {
 public:
  inline static Ref<howtoplay> Howtoplay;  // the overlay of the loaded game scene

  GameObject* howtostyle = nullptr;        // "stylemuving"
  GameObject* howtostylerotay = nullptr;   // its "img"
  std::array<GameObject*, 4> hinttexts{};  // the words of the right, left, up and down hints
  SwipeControls* swipes = nullptr;         // whose swipes the hints wait for
  bool rightbol = true;                    // each hint still to come
  bool Leftbol = true;
  bool upbol = true;
  bool downbol = true;
  // The swipe the held game waits for; Null while none is.
  SwipeControls::SwipeDirection waitingfor = SwipeControls::SwipeDirection::Null;

  void OnStart() override;  // finds its parts
  void OnFrame() override;  // starts each hint at its depth; hides when the run stops

  Sequence ringht();
  Sequence left();
  Sequence up();
  Sequence down();

 private:
  struct Hint;
  Sequence Held(const Hint& hint);
  void Place(const Hint& hint, float along);
  void ShowWords(int index);
  void Release();
  void FinishHints();
  Image* picture() const;
  float heldScale_ = 1.0f;  // the time scale the held game goes on with
  bool busy_ = false;       // a hint is on: the next waits for it
  std::array<int, 5> madeBefore_{};  // the swipes by direction when the last hint ended
};

}  // namespace lr
