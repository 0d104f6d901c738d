#pragma once
// Reports the app's activation to the social network: when the game scene is created and
// each time the app comes back to the foreground (not when it leaves). The first time it
// initialises the network with the shipped social settings; the activation then follows
// from the network's completion callback. No login.

#include "platform/object.h"

namespace lr {

class fbmanager : public Component {
 public:
  void OnCreate() override;
  void OnAppPause(bool paused) override;  // paused false: back in the foreground

 private:
  void InitOrActivate();
};

}  // namespace lr
