#pragma once
// The camera rig: follows the runner's character with damped motion and starts each run
// (places the runner, sets the starting time scale, speeds the runner up to running speed).
//
// Scene data. The rig's object carries this component and an Animator with the bools "play"
// (the start animation) and "again"; the first run of a scene starts where the start
// animation calls `playallgame` (bind a clip event to it). `EffctsFly` is optional.

#include "platform/object.h"

namespace lr {

class Animator;

class Perencamera : public Component {
 public:
  // ---- Run-wide state ----
  inline static Ref<Perencamera> managerscen;    // the rig of the loaded game scene
  inline static float heightDamping = 2.0f;      // damping of the rig's height
  inline static float heightDamping2 = 3.0f;     // damping of its forward position
  inline static bool isfolowwenstartnew = false; // following is on (from a run's start)

  // ---- Following ----
  GameObject* target = nullptr;  // the active character object (taken at start)
  float height = 0.0f;           // height above the target
  float height1 = 0.0f;          // sideways offset
  float height2 = -5.0f;         // forward offset (behind)
  float distance = 5.0f;         // how far behind the target once the forward position is rigid
  float heightDamping1 = 2.0f;   // damping of the sideways position
  bool isfolowsoll = true;       // forward position damped (true) or rigid (false)
  bool alow = true;              // a run start may be made

  // ---- Parts ----
  Animator* amin = nullptr;       // the rig's animation controller
  GameObject* EffctsFly = nullptr;  // flight effect shown during a long flight

  // ---- Hooks ----
  void OnCreate() override;
  void OnStart() override;        // takes the active character
  void OnPhysicsStep() override;  // damped following while a run is on

  // ---- Run start ----
  void playallgame();             // places the runner, sets the time scale, ramps the speed
  Sequence delaydisball();        // time scale, first speed-up threshold, animation handed over
  Sequence folowTaget();          // the speed ramp of a first run, the pull-back of a restart
  void checkstart();              // following on

  // ---- Flights and effects ----
  void GetItemFly();              // a flight rises: slow height damping
  void DeleteIItemFly();          // damping back up 2 s after a rise ends
  Sequence delay();
  void ShowEffcts(bool value);
  Sequence delayfolowcameradie(); // a 1 s pause after a death

  // ---- Handlers for the scene's animations ----
  void HidemapItro();             // the menu's intro set goes 3.5 s later
  void Disable_Map();
  void locktheagain();            // "again" off on the rig's animation
  void OpenUIAnimation();         // the game-flow controller's animation on
};

}  // namespace lr
