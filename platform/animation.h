#pragma once
// Animation: keyframed clips on the parts of an object and on its widgets, state machines
// driven by named bool parameters, the Animator component that plays them, and two-bone
// hand positioning on top of the clip's pose.
//
// Clips and controllers are data the scenes build in code; one controller is shared by every
// Animator that uses it. Once a frame, after the frame hooks and timed sequences, the
// animation stage advances every enabled Animator on scaled time (stopped while the time
// scale is 0) or, when the Animator is set to unscaled time, on real time. Clip events are
// called during that step, on the main thread.
//
// Paths name a part below the animated object, as GameObject::FindChild reads them
// ("body/armL"); the empty path is the animated object itself, whose position and rotation
// tracks are root motion.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animated.h"
#include "platform/math.h"
#include "platform/object.h"

namespace lr {

// ==== Clips ================================================================================

template <class T>
struct Keyframe {
  float time = 0.0f;  // seconds from the clip's start
  T value{};
};

// Local position, rotation and scale keys of one part. An empty list leaves that channel alone.
struct TransformTrack {
  std::string path;
  std::vector<Keyframe<Vec3>> position;
  std::vector<Keyframe<Quat>> rotation;
  std::vector<Keyframe<Vec3>> scale;
};

// Keys of one widget property, set through the part's Animated component.
struct PropertyTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Alpha;
  std::vector<Keyframe<float>> keys;
};

// An operation called when playback passes `time`: `call` if set, else the operation that
// the Animator bound under `name`.
struct ClipEvent {
  float time = 0.0f;
  std::string name;
  std::function<void()> call;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, float lengthSeconds = 1.0f, bool loop = false);

  // ---- Building (keys and events keep time order whatever order they are added in) ----
  AnimationClip& AddPositionKey(std::string_view path, float time, Vec3 local);   // local position
  AnimationClip& AddRotationKey(std::string_view path, float time, Quat local);   // local rotation, slerped
  AnimationClip& AddEulerKey(std::string_view path, float time, Vec3 degrees);    // local rotation from Euler angles
  AnimationClip& AddScaleKey(std::string_view path, float time, Vec3 local);      // local scale
  AnimationClip& AddPropertyKey(std::string_view path, AnimatedProperty property, float time, float value);
  AnimationClip& AddEvent(float time, std::function<void()> operation);           // calls the operation
  AnimationClip& AddEvent(float time, std::string operationName);                 // calls the Animator's bound operation
  AnimationClip& SetLength(float seconds);                                        // 0 or less: a single pose
  AnimationClip& SetLoop(bool loop);

  // ---- Reading ----
  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<TransformTrack>& transformTracks() const { return transforms_; }
  const std::vector<PropertyTrack>& propertyTracks() const { return properties_; }
  const std::vector<ClipEvent>& events() const { return events_; }
  const TransformTrack* FindTrack(std::string_view path) const;                  // null when the part has none
  float ClipTime(double playedSeconds) const;                                    // wrapped when looping, else held at the end

 private:
  TransformTrack& Track(std::string_view path);
  PropertyTrack& Property(std::string_view path, AnimatedProperty property);

  std::string name_;
  float length_;
  bool loop_;
  std::vector<TransformTrack> transforms_;
  std::vector<PropertyTrack> properties_;
  std::vector<ClipEvent> events_;
};

// ---- Sampling: linear between keys, held before the first and after the last ----
Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time);   // linear
Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time);   // slerp, the short way round
float SampleKeys(const std::vector<Keyframe<float>>& keys, float time); // linear

// ==== Controllers ==========================================================================

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // the transition needs the parameter to read this
};

struct AnimatorTransition {
  std::string from;                            // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;   // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;                       // fraction of the clip played first (1 = once through)
  float duration = 0.0f;                       // crossfade seconds; 0 cuts at once

  AnimatorTransition& When(std::string parameter, bool value = true);  // adds a condition
  AnimatorTransition& AfterExitTime(float fraction);                   // waits for that much of the clip
  AnimatorTransition& Crossfade(float seconds);                        // blends over that time
};

struct AnimatorStateDef {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: a state that poses nothing
  float speed = 1.0f;                         // playback rate of the clip, 0 or more
};

struct AnimatorLayerDef {
  std::string name;
  float weight = 1.0f;                         // over the layers below it, 0 to 1
  std::string defaultState;                    // entered at start; the first state added unless set
  std::deque<AnimatorStateDef> states;
  std::deque<AnimatorTransition> transitions;  // checked in order; any-state ones first
};

struct AnimatorBool {
  std::string name;
  bool defaultValue = false;
};

// The shared definition: parameters, layers, states and transitions. Build it fully before
// handing it to Animators.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {});  // starts with one layer, "Base Layer"

  // ---- Building ----
  void AddBool(std::string name, bool defaultValue = false);
  int AddLayer(std::string name, float weight = 1.0f);                                  // its index
  AnimatorStateDef& AddState(std::string name, AnimationClip clip, int layer = 0);
  AnimatorStateDef& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer = 0);
  void SetDefaultState(std::string name, int layer = 0);
  AnimatorTransition& AddTransition(std::string from, std::string to, int layer = 0);  // from one state
  AnimatorTransition& AddAnyStateTransition(std::string to, int layer = 0);            // from whatever plays

  // ---- Reading ----
  const std::string& name() const { return name_; }
  const std::vector<AnimatorBool>& parameters() const { return parameters_; }
  const std::deque<AnimatorLayerDef>& layers() const { return layers_; }
  int FindParameter(std::string_view name) const;                 // -1 if unknown
  int FindState(std::string_view name, int layer = 0) const;      // -1 if unknown

 private:
  AnimatorLayerDef& Layer(int layer);

  std::string name_;
  std::vector<AnimatorBool> parameters_;
  std::deque<AnimatorLayerDef> layers_;
};

// ==== The Animator component ===============================================================

enum class AnimatorUpdateMode {
  Scaled,    // game time: stops while the time scale is 0
  Unscaled,  // real time: runs while the game is paused
};

enum class Hand { Left, Right };

class AnimationStage;
struct AnimatorRegistry;

// The three parts of an arm, as paths below the animated object, each a child of the one
// before it. The elbow bends in the plane the clip's pose bends it in; a clip that keeps a
// slight bend chooses the side.
struct ArmRig {
  std::string upperArm;
  std::string forearm;
  std::string hand;
};

class Animator : public Component {
 public:
  Animator();
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  // ---- Controller ----
  void SetController(std::shared_ptr<const AnimatorController> controller);  // parameters and states back to defaults
  const AnimatorController* controller() const;

  // ---- Parameters (an unknown name is ignored and reads false) ----
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // ---- States ----
  bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);  // starts it at once, ending a crossfade; false if unknown
  const std::string& currentStateName(int layer = 0) const;                       // "" when the layer plays nothing
  bool IsInState(std::string_view state, int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  float normalizedTime(int layer = 0) const;                                      // clips played so far; passes 1 when looping
  int layerCount() const;
  void SetLayerWeight(int layer, float weight);                                   // 0 to 1
  float layerWeight(int layer) const;

  // ---- Settings ----
  void SetApplyRootMotion(bool apply);          // on: the clip's root tracks move the object
  bool applyRootMotion() const { return applyRootMotion_; }  // off: it stays where code puts it
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetSpeed(float speed);                   // playback rate of every layer, 0 or more
  float speed() const { return speed_; }
  // Switching the component off freezes it where it is. Hiding its object makes it start
  // over (default states and parameters) when shown again, unless it keeps its state.
  void SetKeepStateWhenHidden(bool keep) { keepStateWhenHidden_ = keep; }
  bool keepStateWhenHidden() const { return keepStateWhenHidden_; }

  // ---- Clip events ----
  void BindEvent(std::string name, std::function<void()> operation);  // what a named clip event calls

  // ---- Hand positioning (applied after the clip's pose, each animation step) ----
  void SetArm(Hand hand, ArmRig rig);
  void SetHandGoal(Hand hand, Vec3 worldPosition);
  void SetHandWeight(Hand hand, float weight);  // 0 to 1; 0 leaves the clip's pose
  Vec3 handGoal(Hand hand) const;
  float handWeight(Hand hand) const;
  void SetBeforeHands(std::function<void()> update);  // called each step just before the hands are placed

  // ---- Engine side ----
  void Advance(float seconds);  // one animation step of that many seconds: the stage calls it

  void OnEnable() override;
  void OnDisable() override;

  struct Run;  // the playing state (engine side)

 private:
  friend class AnimationStage;
  void JoinStage(const std::shared_ptr<AnimatorRegistry>& registry);  // for animators enabled before the stage came

  std::unique_ptr<Run> run_;
  bool applyRootMotion_ = true;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;
  float speed_ = 1.0f;
  bool keepStateWhenHidden_ = false;
  bool startOver_ = false;  // hidden since it last played
};

}  // namespace lr
