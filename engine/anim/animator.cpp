// The Animator: plays a controller's layers on an object's parts, places the hands and
// calls the clip events.

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/animation_stage.h"
#include "engine/anim/arm_ik.h"
#include "engine/anim/pose.h"
#include "engine/anim/sampling.h"
#include "platform/log.h"
#include "platform/ref.h"

namespace lr {
namespace {

// One state being played: its index and seconds of clip time played, not wrapped.
struct Playhead {
  int state = -1;
  double time = 0.0;
  bool fresh = true;  // nothing played yet: an event at the very start is still ahead
};

// A transition with its names looked up.
struct Link {
  int from = -1;  // -1: any state
  int to = -1;
  std::vector<std::pair<int, bool>> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
};

// The parts a state's tracks drive, found when first needed and again once gone; where each
// key list was last read, and the order its pose was sorted in.
struct Bindings {
  std::vector<Ref<GameObject>> transforms;
  std::vector<Ref<GameObject>> properties;
  std::vector<std::uint32_t> cursors;  // position, rotation and scale of each transform track, then each property track
  std::vector<SlerpSpan> spans;        // the rotation keys of each transform track
  PoseOrder order;
};

struct LayerRun {
  Playhead current;
  Playhead next;  // the state faded in, while fading
  bool fading = false;
  float fadeElapsed = 0.0f;
  float fadeDuration = 0.0f;
  float weight = 1.0f;
  std::uint32_t generation = 0;  // bumped when code restarts the layer, so stale events are dropped
  std::vector<Link> links;       // any-state links first
  // For each state, the links that can leave it, in the order of `links`: the any-state links
  // to another state, then its own. State s's are leaving[leavingFrom[s]] up to leavingFrom[s + 1].
  std::vector<std::uint32_t> leaving;
  std::vector<std::uint32_t> leavingFrom;
  std::vector<Bindings> bindings;
};

struct ArmRun {
  ArmRig rig;
  Ref<GameObject> upper, fore, hand;
  Vec3 goal{0.0f};
  float weight = 0.0f;
  bool bent = false;  // the last step bent it: its clip pose is kept below
  Quat clipUpper{1.0f, 0.0f, 0.0f, 0.0f};
  Quat clipFore{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Firing {
  double at;
  int layer;
  std::uint32_t generation;
  const ClipEvent* event;
};

float NormalizedTime(const AnimationClip* clip, const Playhead& play) {
  if (!clip || clip->length() <= 0.0f) return 1.0f;
  return static_cast<float>(play.time / clip->length());
}

// The events passed when playback goes from `from` to `to` seconds (unwrapped), each once
// for every time it is passed, in time order.
void CollectEvents(const AnimationClip& clip, double from, double to, bool fresh, int layer,
                   std::uint32_t generation, std::vector<Firing>& out) {
  const double length = clip.length();
  const std::size_t first = out.size();
  for (const ClipEvent& e : clip.events()) {
    const double t = e.time;
    if (!clip.loop() || length <= 0.0) {
      const double end = std::min(to, std::max(length, 0.0));
      if ((fresh ? t >= from : t > from) && t <= end) out.push_back(Firing{t, layer, generation, &e});
      continue;
    }
    if (t < 0.0 || t > length) continue;
    for (double pass = std::max(0.0, std::floor((from - t) / length)); t + pass * length <= to; ++pass) {
      const double at = t + pass * length;
      if (at > from || (fresh && at == from)) out.push_back(Firing{at, layer, generation, &e});
    }
  }
  // A clip passes a few events a step: sorted in place, as stably as std::stable_sort, whose
  // buffer would be a heap allocation each call.
  for (std::size_t i = first + 1; i < out.size(); ++i)
    for (std::size_t k = i; k > first && out[k].at < out[k - 1].at; --k) std::swap(out[k], out[k - 1]);
}

// The root's movement from `from` to `to` (unwrapped seconds) in the clip's own space: the
// clip places the object relative to where it was at `from`.
void RootDelta(const AnimationClip& clip, const TransformTrack& root, double from, double to, Vec3& move,
               Quat& turn) {
  move = Vec3{0.0f};
  turn = kIdentityRotation;
  auto piece = [&](float a, float b) {
    const Vec3 pa = SampleKeys(root.position, a);
    const Vec3 pb = SampleKeys(root.position, b);
    const Quat qa = SampleKeys(root.rotation, a);
    const Quat qb = SampleKeys(root.rotation, b);
    // Accumulated: object' = object * inverse(clip(a)) * clip(b).
    move += turn * (glm::inverse(qa) * (pb - pa));
    turn = glm::normalize(turn * (glm::inverse(qa) * qb));
  };
  const double length = clip.length();
  if (!clip.loop() || length <= 0.0) {
    piece(clip.ClipTime(from), clip.ClipTime(to));
    return;
  }
  double at = from;
  while (at < to) {
    const double passStart = std::floor(at / length) * length;
    const double passEnd = std::min(to, passStart + length);
    piece(static_cast<float>(at - passStart), static_cast<float>(passEnd - passStart));
    at = passEnd;
  }
}

}  // namespace

struct Animator::Run {
  std::shared_ptr<const AnimatorController> controller;
  std::vector<char> bools;
  std::vector<LayerRun> layers;
  std::map<std::string, std::function<void()>, std::less<>> bound;
  std::vector<std::string> unbound;  // named events with no operation, logged once each
  ArmRun arms[2];
  std::function<void()> beforeHands;
  std::weak_ptr<AnimatorRegistry> registry;
  std::vector<Firing> firings;
  Pose pose, layerPose, fadePose;
  Pose scratch;                       // working room for sorting and blending
  std::vector<Firing> spareFirings;   // the buffer the next frame's events go into
};

Animator::Animator() : run_(std::make_unique<Run>()) {}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
  SetController(std::move(controller));
}

Animator::~Animator() {
  if (auto registry = run_->registry.lock()) registry->Remove(this);
}

// ---- Controller ----------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Run& r = *run_;
  const std::uint32_t generation = r.layers.empty() ? 0 : r.layers.front().generation + 1;
  r.controller = std::move(controller);
  r.bools.clear();
  r.layers.clear();
  if (!r.controller) return;
  const AnimatorController& c = *r.controller;
  for (const AnimatorBool& p : c.parameters()) r.bools.push_back(p.defaultValue ? 1 : 0);
  for (int li = 0; li < static_cast<int>(c.layers().size()); ++li) {
    const AnimatorLayerDef& def = c.layers()[static_cast<std::size_t>(li)];
    LayerRun layer;
    layer.weight = def.weight;
    layer.generation = generation;
    layer.current.state = c.FindState(def.defaultState, li);
    layer.bindings.resize(def.states.size());
    for (int pass = 0; pass < 2; ++pass) {
      for (const AnimatorTransition& t : def.transitions) {
        if (t.from.empty() != (pass == 0)) continue;  // any-state links first
        Link link;
        link.from = t.from.empty() ? -1 : c.FindState(t.from, li);
        link.to = c.FindState(t.to, li);
        link.hasExitTime = t.hasExitTime;
        link.exitTime = t.exitTime;
        link.duration = t.duration;
        bool known = link.to >= 0 && (t.from.empty() || link.from >= 0);
        for (const AnimatorCondition& cond : t.conditions) {
          const int index = c.FindParameter(cond.parameter);
          known = known && index >= 0;
          link.conditions.emplace_back(index, cond.value);
        }
        if (known) {
          layer.links.push_back(std::move(link));
        } else {
          LogWarning("animation: controller '" + c.name() + "' has a transition " + t.from + " -> " + t.to +
                     " naming an unknown state or parameter; it is left out");
        }
      }
    }
    for (std::size_t state = 0; state < def.states.size(); ++state) {
      layer.leavingFrom.push_back(static_cast<std::uint32_t>(layer.leaving.size()));
      for (std::size_t i = 0; i < layer.links.size(); ++i) {
        const Link& link = layer.links[i];
        if (link.from < 0 ? link.to != static_cast<int>(state) : link.from == static_cast<int>(state))
          layer.leaving.push_back(static_cast<std::uint32_t>(i));
      }
    }
    layer.leavingFrom.push_back(static_cast<std::uint32_t>(layer.leaving.size()));
    r.layers.push_back(std::move(layer));
  }
}

const AnimatorController* Animator::controller() const { return run_->controller.get(); }

// ---- Parameters ------------------------------------------------------------------------------

void Animator::SetBool(std::string_view name, bool value) {
  if (!run_->controller) return;
  const int index = run_->controller->FindParameter(name);
  if (index >= 0) run_->bools[static_cast<std::size_t>(index)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  if (!run_->controller) return false;
  const int index = run_->controller->FindParameter(name);
  return index >= 0 && run_->bools[static_cast<std::size_t>(index)] != 0;
}

bool Animator::HasParameter(std::string_view name) const {
  return run_->controller && run_->controller->FindParameter(name) >= 0;
}

// ---- States --------------------------------------------------------------------------------------

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Run& r = *run_;
  if (!r.controller || layer < 0 || layer >= layerCount()) return false;
  const int index = r.controller->FindState(state, layer);
  if (index < 0) return false;
  LayerRun& l = r.layers[static_cast<std::size_t>(layer)];
  const auto& def = r.controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(index)];
  const double length = def.clip ? def.clip->length() : 0.0;
  l.current = Playhead{index, std::max(0.0f, normalizedTime) * length, true};
  l.fading = false;
  ++l.generation;
  return true;
}

const std::string& Animator::currentStateName(int layer) const {
  static const std::string kNone;
  const Run& r = *run_;
  if (!r.controller || layer < 0 || layer >= layerCount()) return kNone;
  const int state = r.layers[static_cast<std::size_t>(layer)].current.state;
  if (state < 0) return kNone;
  return r.controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  return !currentStateName(layer).empty() && currentStateName(layer) == state;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && run_->layers[static_cast<std::size_t>(layer)].fading;
}

float Animator::normalizedTime(int layer) const {
  const Run& r = *run_;
  if (!r.controller || layer < 0 || layer >= layerCount()) return 0.0f;
  const LayerRun& l = r.layers[static_cast<std::size_t>(layer)];
  if (l.current.state < 0) return 0.0f;
  const auto& def = r.controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.current.state)];
  return NormalizedTime(def.clip.get(), l.current);
}

int Animator::layerCount() const { return static_cast<int>(run_->layers.size()); }

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) run_->layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::layerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? run_->layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

// ---- Settings, events, hands -------------------------------------------------------------------

void Animator::SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
void Animator::SetSpeed(float speed) { speed_ = std::max(0.0f, speed); }

void Animator::BindEvent(std::string name, std::function<void()> operation) {
  run_->bound[std::move(name)] = std::move(operation);
}

void Animator::SetArm(Hand hand, ArmRig rig) {
  ArmRun& arm = run_->arms[static_cast<int>(hand)];
  arm.rig = std::move(rig);
  arm.upper = arm.fore = arm.hand = nullptr;
  arm.bent = false;
}

void Animator::SetHandGoal(Hand hand, Vec3 worldPosition) { run_->arms[static_cast<int>(hand)].goal = worldPosition; }
void Animator::SetHandWeight(Hand hand, float weight) {
  run_->arms[static_cast<int>(hand)].weight = std::clamp(weight, 0.0f, 1.0f);
}
Vec3 Animator::handGoal(Hand hand) const { return run_->arms[static_cast<int>(hand)].goal; }
float Animator::handWeight(Hand hand) const { return run_->arms[static_cast<int>(hand)].weight; }
void Animator::SetBeforeHands(std::function<void()> update) { run_->beforeHands = std::move(update); }

// ---- Joining the stage -----------------------------------------------------------------------------

void Animator::JoinStage(const std::shared_ptr<AnimatorRegistry>& registry) {
  if (auto old = run_->registry.lock(); old && old != registry) old->Remove(this);
  run_->registry = registry;
  registry->Add(this);
}

void Animator::OnEnable() {
  if (startOver_) {
    startOver_ = false;
    SetController(run_->controller);
  }
  if (auto registry = FindAnimatorRegistry(world())) JoinStage(registry);
}

void Animator::OnDisable() {
  if (auto registry = run_->registry.lock()) registry->Remove(this);
  run_->registry.reset();
  // The object was hidden (not just this component switched off): it starts over when shown.
  if (!gameObject().activeInHierarchy() && !keepStateWhenHidden_) startOver_ = true;
}

// ---- One step ------------------------------------------------------------------------------------------

namespace {

GameObject* Resolve(GameObject& self, Ref<GameObject>& ref, const std::string& path) {
  if (GameObject* known = ref.get()) return known;
  GameObject* found = path.empty() ? &self : self.FindChild(path);
  ref = found;
  return found;
}

// The channels one playing state gives its parts at its present time.
void SamplePlay(GameObject& self, const AnimatorStateDef& state, Bindings& bindings, const Playhead& play,
                bool skipRoot, Pose& out, Pose& scratch) {
  out.clear();
  if (!state.clip) return;
  const AnimationClip& clip = *state.clip;
  const float t = clip.ClipTime(play.time);
  const auto& tracks = clip.transformTracks();
  const auto& properties = clip.propertyTracks();
  bindings.transforms.resize(tracks.size());
  bindings.properties.resize(properties.size());
  bindings.cursors.resize(3 * tracks.size() + properties.size());
  bindings.spans.resize(tracks.size());
  std::uint32_t* cursor = bindings.cursors.data();
  for (std::size_t i = 0; i < tracks.size(); ++i, cursor += 3) {
    const TransformTrack& track = tracks[i];
    GameObject* target = Resolve(self, bindings.transforms[i], track.path);
    if (!target) continue;
    const bool root = target == &self;
    if (!track.position.empty() && !(root && skipRoot))
      out.push_back(PoseValue{target, PoseChannel::Position, {}, Vec4(SampleKeys(track.position, t, cursor[0]), 0.0f)});
    if (!track.rotation.empty() && !(root && skipRoot))
      out.push_back(PoseValue{target, PoseChannel::Rotation, {}, PackRotation(SampleKeys(track.rotation, t, cursor[1], bindings.spans[i]))});
    if (!track.scale.empty())
      out.push_back(PoseValue{target, PoseChannel::Scale, {}, Vec4(SampleKeys(track.scale, t, cursor[2]), 0.0f)});
  }
  for (std::size_t i = 0; i < properties.size(); ++i, ++cursor) {
    GameObject* target = Resolve(self, bindings.properties[i], properties[i].path);
    if (!target) continue;
    out.push_back(PoseValue{target, PoseChannel::Property, properties[i].property,
                            Vec4(SampleKeys(properties[i].keys, t, *cursor), 0.0f, 0.0f, 0.0f)});
  }
  SortPose(out, scratch, bindings.order);
}

}  // namespace

void Animator::Advance(float seconds) {
  Run& r = *run_;
  const std::shared_ptr<const AnimatorController> keep = r.controller;  // events may swap it
  GameObject& self = gameObject();
  const float step = std::max(0.0f, seconds) * speed_;

  // Arms bent last step go back to their clip pose before this step's clip is laid on.
  for (ArmRun& arm : r.arms) {
    if (!arm.bent) continue;
    arm.bent = false;
    if (GameObject* u = arm.upper.get()) u->transform().SetLocalRotation(arm.clipUpper);
    if (GameObject* f = arm.fore.get()) f->transform().SetLocalRotation(arm.clipFore);
  }

  r.firings.clear();
  r.pose.clear();
  for (int li = 0; keep && li < static_cast<int>(r.layers.size()); ++li) {
    LayerRun& layer = r.layers[static_cast<std::size_t>(li)];
    const AnimatorLayerDef& def = keep->layers()[static_cast<std::size_t>(li)];
    if (layer.current.state < 0) continue;
    auto stateOf = [&](const Playhead& p) -> const AnimatorStateDef& {
      return def.states[static_cast<std::size_t>(p.state)];
    };
    auto advance = [&](Playhead& play, bool rootMotion) {
      const AnimatorStateDef& state = stateOf(play);
      const double dt = static_cast<double>(step) * std::max(0.0f, state.speed);
      if (!state.clip || dt <= 0.0) return;
      const AnimationClip& clip = *state.clip;
      const double from = play.time;
      const double to = clip.loop() ? from + dt : std::min<double>(from + dt, clip.length());
      CollectEvents(clip, from, from + dt, play.fresh, li, layer.generation, r.firings);
      if (rootMotion)
        if (const TransformTrack* root = clip.FindTrack(""); root && to > from) {
          Vec3 move;
          Quat turn;
          RootDelta(clip, *root, from, to, move, turn);
          Transform& t = self.transform();
          t.SetLocalPosition(t.localPosition() + t.localRotation() * move);
          t.SetLocalRotation(glm::normalize(t.localRotation() * turn));
        }
      play.time = to;
      play.fresh = false;
    };

    if (layer.fading) {
      advance(layer.current, li == 0 && applyRootMotion_);
      advance(layer.next, false);
      layer.fadeElapsed += step;
      if (layer.fadeElapsed >= layer.fadeDuration) {
        layer.current = layer.next;
        layer.fading = false;
      }
    } else {
      advance(layer.current, li == 0 && applyRootMotion_);
      const float played = NormalizedTime(stateOf(layer.current).clip.get(), layer.current);
      const auto state = static_cast<std::size_t>(layer.current.state);
      for (std::uint32_t k = layer.leavingFrom[state]; k < layer.leavingFrom[state + 1]; ++k) {
        const Link& link = layer.links[layer.leaving[k]];
        if (link.hasExitTime && played < link.exitTime) continue;
        const bool hold = std::all_of(link.conditions.begin(), link.conditions.end(), [&](const auto& c) {
          return (r.bools[static_cast<std::size_t>(c.first)] != 0) == c.second;
        });
        if (!hold) continue;
        if (link.duration > 0.0f) {
          layer.next = Playhead{link.to, 0.0, true};
          layer.fading = true;
          layer.fadeElapsed = 0.0f;
          layer.fadeDuration = link.duration;
        } else {
          layer.current = Playhead{link.to, 0.0, true};
        }
        break;
      }
    }

    SamplePlay(self, stateOf(layer.current), layer.bindings[static_cast<std::size_t>(layer.current.state)],
               layer.current, true, r.layerPose, r.scratch);
    if (layer.fading) {
      SamplePlay(self, stateOf(layer.next), layer.bindings[static_cast<std::size_t>(layer.next.state)], layer.next,
                 true, r.fadePose, r.scratch);
      BlendPose(r.layerPose, r.fadePose, layer.fadeElapsed / layer.fadeDuration, r.scratch);
    }
    if (li == 0)
      r.pose.swap(r.layerPose);
    else
      BlendPose(r.pose, r.layerPose, layer.weight, r.scratch);
  }
  ApplyPose(r.pose);

  // Hands, on the pose the clip gave.
  if (r.beforeHands) r.beforeHands();
  for (ArmRun& arm : r.arms) {
    if (arm.weight <= 0.0f || arm.rig.hand.empty()) continue;
    GameObject* upper = Resolve(self, arm.upper, arm.rig.upperArm);
    GameObject* fore = Resolve(self, arm.fore, arm.rig.forearm);
    GameObject* hand = Resolve(self, arm.hand, arm.rig.hand);
    if (!upper || !fore || !hand) continue;
    arm.clipUpper = upper->transform().localRotation();
    arm.clipFore = fore->transform().localRotation();
    arm.bent = true;
    const Vec3 goal = glm::mix(hand->transform().position(), arm.goal, arm.weight);
    ReachTwoBone(upper->transform(), fore->transform(), hand->transform(), goal, self.transform().forward());
  }

  // Events last, in time order; one that restarts a layer drops what that layer had left.
  // Taken out (a handler may advance this animator again), and handed back as the spare
  // buffer afterwards, so the events of later frames reuse its room.
  std::vector<Firing> firings;
  firings.swap(r.spareFirings);
  firings.clear();
  firings.swap(r.firings);
  const std::shared_ptr<const Lifetime> life = lifetime();
  for (const Firing& f : firings) {
    if (!life->alive) break;
    if (r.controller != keep || f.layer >= static_cast<int>(r.layers.size()) ||
        r.layers[static_cast<std::size_t>(f.layer)].generation != f.generation)
      continue;
    if (f.event->call) {
      f.event->call();
    } else if (auto it = r.bound.find(f.event->name); it != r.bound.end() && it->second) {
      const std::function<void()> operation = it->second;  // the handler may rebind itself
      operation();
    } else if (std::find(r.unbound.begin(), r.unbound.end(), f.event->name) == r.unbound.end()) {
      r.unbound.push_back(f.event->name);
      LogWarning("animation: '" + gameObject().name() + "' has no operation bound for the clip event '" +
                 f.event->name + "'");
    }
  }
  if (life->alive && r.spareFirings.capacity() < firings.capacity()) {
    firings.clear();
    r.spareFirings.swap(firings);
  }
}

}  // namespace lr
