#pragma once
// The chaser: the guard who runs after the runner.
//
// He runs in at the start of a run and comes close after every stumble, follows right behind
// for a few seconds and then drops out of sight. A stumble while he is close is a catch: he
// grabs the runner with one hand, chosen by the runner's lane. His place is not simulated:
// `folow` derives it every frame from the runner's character and the follow distance.
//
// Scene data. The chaser's object carries this component, `folow`, `IkEmty` and an Animator
// with the bools "play" (running), "jump" and "cut" (holding the runner); its visible body
// is the child named "police". The timed operations are started on the chaser
// (`emty::emtyplayer->StartSequence(emty::emtyplayer->animationrunplay())`).

#include "platform/object.h"

namespace lr {

class Animator;

class emty : public Component {
 public:
  // ---- Run-wide state ----
  inline static Ref<emty> emtyplayer;      // the chaser of the loaded game scene
  inline static int die = 1;               // stumbles counted: 1 = close (the next is a catch), 0 = away
  inline static bool isactac = false;      // running in to take his place behind the runner
  inline static bool alowcallhere = true;  // a stumble may be counted (off for 0.1 s after each)

  // ---- Parts ----
  Animator* amin = nullptr;          // the chaser's animation controller
  GameObject* con = nullptr;         // the visible body, the child "police"
  GameObject* playertaget = nullptr; // the active character object

  // ---- Hooks ----
  void OnCreate() override;  // publishes itself, takes its parts, counter back to 1
  void OnStart() override;   // takes the active character
  void OnFrame() override;   // ends the run-in once he is 2 behind the character

  // ---- Stumbles and the catch ----
  void startatact();              // counts a stumble; the second in a row is a catch
  void OnanimationCash();         // the grab: the hand and side by the runner's lane
  Sequence alowcalltheactact();   // no stumble is counted for 0.1 s

  // ---- Coming and going ----
  Sequence intheplay();           // runs in at the start of a run
  Sequence animationrunplay();    // comes close, follows, drops out 6.2 s later
  void actac();                   // the run-in is on
  void actacisfolowplayer();      // "play" on: a handler for the scene's animations
  void exittheactack();           // drops out at once (a flight starts)
  void ResutTranformemty();       // put back 10 behind, hands off (revive, restart)
  void Agan();                    // reset after a run ends

  // ---- Pose ----
  void jump();                    // "jump" on, with the runner
  void ExitJump();                // "jump" off
  void OnthePause();              // animation frozen
  void OntheResume();             // animation running again

 private:
  void SetBool(const char* name, bool value);
  void ShowBody(bool shown);
  Sequence Approach();            // the follow distance down to 2, 0.2 a frame
};

// What the console shows of the chaser.
struct ChaserState {
  int die = 0;            // the stumble counter
  float distance = 0.0f;  // how far behind the runner he follows
  bool shown = false;     // his body is in sight (false when there is no chaser)
};
ChaserState ReadChaserState();

}  // namespace lr
