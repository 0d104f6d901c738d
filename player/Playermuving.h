#pragma once
// The runner: the one controller of the player character in the game scene.
//
// Every physics step it carries itself forward along +z by `speedmuving`, keeps itself on
// the track and counts the score. Lane changes, jumps and rolls go through its rigid body
// (velocities and the world's gravity) as timed sequences, so they can wait for the physics
// to react. It shows the character and board that the profile selects.
//
// Contacts are told apart by the other collider's tag and by height: "wall", "mai" (roof),
// "headship" (train top) are landings, "die"/"death" a crash, "ship", "shipnotdie",
// "thanhchan", "cau" a side bump, "upcamera" a ramp; from height 7 up every contact is only a
// landing, and during a flight a front is nothing. Triggers are pickups and camera zones:
// "coin" (the names "coinend" and "coinendtem2" end a flight), the items "iteamgiay",
// "x2coin", "namcham", "bay", "baycao", "van", "key", "hopqua", and the zones "backmap",
// "dowleft", "down".
//
// Scene data. Required: a Rigidbody and a CapsuleCollider on the runner's object, the
// character objects in `Allplayer` (children of the runner, named "nvchinh", "nvgirl",
// "nvgau"; each holds its model, named "nvchinh", "Boy" and "nvgau", with an Animator),
// the profile store created earlier in scene order. Optional (each may be left null):
// `checkdie`, a child named "head" (its collider, if any, goes off and on with the capsule in
// flights), every prop, the side probes `Rightcheck` and `LeftCheck` (only hidden during
// flights), the coin pickup effect `destroicoin`, the board holders and the foot points.
// `tranformlimzcheckjump` is a tuning value (0 when the scene leaves it).

#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "track/track_geometry.h"

namespace lr {

class Animator;
class CapsuleCollider;
class Collider;
class Rigidbody;
struct ObjectTemplate;

// ==== Lanes and the menu pose ================================================================

float NearestLaneCentre(float x);  // the closest of the three; a tie goes to the lower one
// Where the characters stand in the menu, framed by the menu camera (a run moves the chosen one).
inline constexpr Vec3 kMenuPose{-1.25f, 0.0f, -7.0f};

// ==== Capsule shapes of the runner ===========================================================

struct RunnerShape {
  Vec3 center;
  float radius;
  float height;
};
inline constexpr RunnerShape kStandingShape{{0.0f, -0.08f, 0.0f}, 0.46f, 1.77f};
inline constexpr RunnerShape kLowShape{{0.0f, -0.45f, 0.0f}, 0.46f, 1.0f};  // rolls, super sneakers

// ==== Score ==================================================================================

int RunScore(float distance, float timeScale);  // ((d * 3) * v) * v * v with v = scale + 0.3, truncated; 0 behind the start

class Playermuving : public Component {
 public:
  // ---- Run-wide state ----
  inline static Ref<Playermuving> player;         // the runner of the loaded game scene
  inline static float speedmuving = 15.0f;       // forward speed, units per second of game time
  inline static bool isplay = false;             // a run is in progress
  inline static bool backnowmuvingship = false;  // trains are being moved back after a death

  // ---- Body and model (taken at creation) ----
  Rigidbody* rb = nullptr;              // the runner's body
  Animator* animationPlayer = nullptr;  // the model's animation controller
  GameObject* playermodol = nullptr;    // the visible character model
  GameObject* head = nullptr;           // the child named "head"

  // ---- Scene references ----
  GameObject* checkdie = nullptr;       // companion object carried forward with the runner

  // ---- Moves ----
  float mainvectory = 15.0f;            // lateral speed of a lane change
  float poinstart = 0.0f;               // x at which the current lane change began
  float lastvectoryx = 0.0f;            // signed lateral speed of the last lane change
  int stylemuving = 0;                  // 1: the change goes toward +x, 0: toward -x
  float distince = 0.0f;                // lateral distance covered by the current change
  bool delayleftright = false;          // falling after a flight: held within the outer lanes
  bool alowjupm = true;                 // a jump may start (a solid contact sets it again)
  bool allowcall = true;                // a jetpack item may be picked up
  bool alowcallvan = true;              // a board crash may be absorbed
  bool touchtheship = false;            // a side bump happened during the current change
  float tranformlimzcheckjump = 0.0f;   // base height of a super-sneakers jump's top

  // ---- Score and model pose ----
  float savethetranformcheckformuvingvoin = 0.0f;  // z from which the score counts
  Vec3 posisonanimation{0.0f};          // where the model stands (world)
  Vec3 rotationanimation{0.0f};         // the model's resting rotation (Euler degrees)
  float timeagainanimation = 0.0f;      // seconds in the menu since the model's last reset
  Vec3 gocquay{0.0f};                   // the runner's rotation when a board was mounted

  // ---- Props and effects (shown and hidden) ----
  GameObject* van = nullptr;            // boards of the three characters
  GameObject* vangirl = nullptr;
  GameObject* vangau = nullptr;
  GameObject* baycaodai = nullptr;      // long-flight jetpacks
  GameObject* baycaodai1 = nullptr;
  GameObject* baycaodai2 = nullptr;
  GameObject* baycao = nullptr;         // jetpack
  GameObject* giayleft = nullptr;       // super-sneakers shoes
  GameObject* giayrigh = nullptr;
  GameObject* magnet = nullptr;         // coin magnets
  GameObject* magnet1 = nullptr;
  GameObject* magnet2 = nullptr;
  GameObject* downvan = nullptr;        // the board left on the ground during a roll
  GameObject* Rightcheck = nullptr;     // side probes
  GameObject* LeftCheck = nullptr;
  GameObject* itemeffct = nullptr;      // pickup flash
  const ObjectTemplate* destroicoin = nullptr;  // coin-pickup effect
  GameObject* biinhxit = nullptr;       // menu props
  GameObject* biinhxit1 = nullptr;
  GameObject* biinhxit2 = nullptr;

  // ---- Characters and boards ----
  std::vector<GameObject*> Allplayer;   // character objects, named after their character
  GameObject* vantranform = nullptr;    // board holders: their children are the board models
  GameObject* vantranformgirl = nullptr;
  GameObject* vantranformgau = nullptr;
  GameObject* vantranformdown = nullptr;  // the boards used for `downvan`
  std::vector<GameObject*> vantranformlist;  // the board models of each holder
  std::vector<GameObject*> vantranformlistgirl;
  std::vector<GameObject*> vantranformlistgau;
  std::vector<GameObject*> vantranformdownlist;
  GameObject* tagettranformgiayleft = nullptr;  // foot points of each character
  GameObject* tagettranformgiayright = nullptr;
  GameObject* tagettranformgiayleftgirl = nullptr;
  GameObject* tagettranformgiayrightgirl = nullptr;
  GameObject* tagettranformgiayleftgau = nullptr;
  GameObject* tagettranformgiayrightgau = nullptr;

  // ---- Hooks ----
  void OnCreate() override;       // chooses the models, hides the flight props, publishes itself
  void OnPhysicsStep() override;  // the frame loop: menu hold, or forward motion and clamps
  void OnContactBegin(const Contact& contact) override;  // landing, stumble or crash, by tag
  void OnContactStay(const Contact& contact) override;
  void OnContactEnd(const Contact& contact) override;
  void OnTriggerEnter(Collider& other) override;  // coins, items and camera zones, by tag
  void OnTriggerStay(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;

  // ---- Run ----
  void Getscore(float value);     // score at time scale `value` into UImanager::coinmuving
  void intheplaysceenmain();      // places the runner and its model for a run
  void muvingtomodelonthestart(); // turns the model for the start
  void PauseGame();               // freezes the runner
  void ExitPause();               // unfreezes it: speed 28 in a long flight, else 15

  // ---- Menu pose ----
  void playagainanimation();      // model to (-1.25, 0, -7) with its resting rotation
  void OpenMenu3D();              // the same with the model's animation switched off
  void loadinganimation();        // re-applies character and board after a menu change
  Sequence delayFixposition();    // holds the model in its menu pose for 0.1 s

  // ---- Characters and boards ----
  void setTranformitem();         // shows the profile's character; fits the shoes to its feet
  void loaddatavan();             // shows the profile's board under every holder
  void SetVan(bool value);        // shows or hides the three boards
  void SetFLyLong(bool value);    // shows or hides the three long-flight jetpacks

  // ---- Moves (sequences, started on the runner) ----
  Sequence Muvingleft();          // lane change toward +x
  Sequence Muvingright();         // lane change toward -x
  Sequence Muvingdow();           // roll for 0.5 s
  void Jump();                    // jump, from the ground or a roof only
  Sequence CheckStop();           // ends a lane change two and a half units on
  Sequence jumptoleftorright(std::string style);  // plays a lane-change animation
  Sequence FixJump();             // retries the jump until the body rises
  Sequence delayforjumpdow();     // ends a super-sneakers jump's rise at its top
  Sequence backtotruposison();    // lane snap once the sideways motion has stopped
  Sequence backlastpositionleft();   // back to the change's start after a bump (change toward -x)
  Sequence backlastpositionright();  // the same after a change toward +x

  // ---- Crash, catch and death ----
  void enterthedie();             // the crash: the run stops, the chaser holds the runner
  void Enterdieinfart();          // the death pose again, as the revive offer opens
  Sequence delayanimationwentouchtheship();  // the bump pose for 0.1 s
  void runamin();                 // landed: jump pose off, for the chaser too
  Sequence OntheCasth();          // the catch moment
  void Inthecatch();              // the model turns to face the chaser
  Sequence DelaytoFixAnimation(); // holds the caught pose while the run stays stopped
  void gamelost();                // handlers for the model's animations
  void fixanimation();
  void Chết_Rồi();

  // ---- Revive and reset ----
  void OurtCut();                 // out of the chaser's hands
  void backtodie();               // `checkdie` back to the runner
  void clicontheplayagainseleckey();  // running pose for a restart in place
  void playnowthehere();          // back on the track, 4 up, after a revive
  Sequence playagain(int value);  // the runner reset at the end of a run; 0 restarts the score

  // ---- Power-ups ----
  void GetGiay();                 // super sneakers on
  void GetIkmagnet();             // coin magnet on: the right hand holds it
  void setalowvan();              // a board from the profile goes under the runner
  void stopanimationitem(const std::string& nameitemanimation, const std::string& nameitem);
  void ExitAllItem();             // every power-up prop off at a crash (the flags stay)
  Sequence EffectWenHavaeItem();  // the pickup flash
  Sequence delaydestroiitem();    // jetpack flight: rise to 14.9
  Sequence exitdelaydestroiitem();   // its end: gravity back, the jetpack may come again
  Sequence delaydestroiitemlong();   // long flight: rise at speed 30
  Sequence exitdelaydestroiitemlong();  // its end: speed 15
  Sequence delayfordestroiitemmain();   // uses a board if the profile owns one
  Sequence checkhaveitemvan();    // a crash on a board: the board goes, the run stops a moment

 private:
  struct LaneSide;
  Sequence ChangeLane(LaneSide side);
  Sequence ReturnAfterBump(float sign);

  CapsuleCollider* capsule() const;
  void SetShape(const RunnerShape& shape);
  Vec3 position() const;
  void PlaceAt(Vec3 position);
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  void SetGravity(float y);
  void SetUseGravity(bool use);
  void SetAnimBool(const char* name, bool value);
  void PlaySwipe();
  void FitShoe(GameObject* shoe, GameObject* foot, Vec3 offset);
  void HoldOnRamp();                // a ramp under the runner: no slide along it
  void SetColliders(bool enabled);  // the capsule and the head's collider
  void SetCapsule(bool enabled);
  void SetMass(float mass);
  void SetModelRotation(Vec3 degrees);
  void PlayItemSound();
  void Flash();                     // starts the pickup flash
  void ShakeCamera();
  void CountStumble();              // the chaser counts it and comes close
  void StopForDeath();              // the run stops and the chaser takes hold
  void DeathPose();
  void DropBoard();                 // a flight starts on a board
  void ShowShoes(bool shown);
  void ShowMagnets(bool shown);
  void ShowSideProbes(bool shown);
  void CollectCoin(GameObject& coin);
  void PickUpJetpack(GameObject& item);
  void PickUpLongFlight(GameObject& item);

  std::optional<Vec3> giayleftRest;  // the left shoe's rotation before it was first fitted
};

}  // namespace lr
