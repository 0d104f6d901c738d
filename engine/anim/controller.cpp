// Animator controllers: the shared definition of parameters, layers, states and transitions.

#include <algorithm>

#include "platform/animation.h"

namespace lr {

AnimatorTransition& AnimatorTransition::When(std::string parameter, bool value) {
  conditions.push_back(AnimatorCondition{std::move(parameter), value});
  return *this;
}

// AddTransition leaves hasExitTime false with exitTime already 1, so the flag, not the number,
// shows that an exit time was asked for. Fractions above 1 are kept.
AnimatorTransition& AnimatorTransition::AfterExitTime(float fraction) {
  hasExitTime = true;
  exitTime = std::max(0.0f, fraction);
  return *this;
}

AnimatorTransition& AnimatorTransition::Crossfade(float seconds) {
  duration = std::max(0.0f, seconds);
  return *this;
}

// Layer 0 exists from the start, so the first AddLayer on a new controller returns 1.
AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
  layers_.push_back(AnimatorLayerDef{"Base Layer", 1.0f, {}, {}, {}});
}

AnimatorLayerDef& AnimatorController::Layer(int layer) {
  // Layers are made in order; a state or transition for a layer not made yet makes it.
  while (static_cast<int>(layers_.size()) <= layer)
    layers_.push_back(AnimatorLayerDef{"Layer " + std::to_string(layers_.size()), 1.0f, {}, {}, {}});
  // A negative index skips the loop and lands on layer 0. On a new controller, index 3 makes
  // "Layer 1" to "Layer 3".
  return layers_[static_cast<std::size_t>(std::max(0, layer))];
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
  // Adding a known name again only replaces its default, so indexes from FindParameter stay valid.
  for (auto& p : parameters_)
    if (p.name == name) {
      p.defaultValue = defaultValue;
      return;
    }
  parameters_.push_back(AnimatorBool{std::move(name), defaultValue});
}

int AnimatorController::AddLayer(std::string name, float weight) {
  layers_.push_back(AnimatorLayerDef{std::move(name), std::clamp(weight, 0.0f, 1.0f), {}, {}, {}});
  return static_cast<int>(layers_.size()) - 1;
}

AnimatorStateDef& AnimatorController::AddState(std::string name, AnimationClip clip, int layer) {
  // The clip is moved into a shared const object, so it can no longer be edited through this
  // state.
  return AddState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)), layer);
}

AnimatorStateDef& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                               int layer) {
  AnimatorLayerDef& l = Layer(layer);
  // The first named state becomes the default unless SetDefaultState has already chosen one. This
  // must come before the next line, which moves the name away.
  if (l.defaultState.empty()) l.defaultState = name;
  l.states.push_back(AnimatorStateDef{std::move(name), std::move(clip), 1.0f});
  return l.states.back();
}

// The name is not checked against the layer's states, so it may be set before the state is added.
void AnimatorController::SetDefaultState(std::string name, int layer) { Layer(layer).defaultState = std::move(name); }

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
  AnimatorLayerDef& l = Layer(layer);
  // Starts with no conditions, no exit time and a zero duration; the caller chains When,
  // AfterExitTime and Crossfade on the returned reference.
  l.transitions.push_back(AnimatorTransition{std::move(from), std::move(to), {}, false, 1.0f, 0.0f});
  return l.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to, int layer) {
  // An empty `from` is what marks a transition as leaving from any state.
  return AddTransition({}, std::move(to), layer);
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name, int layer) const {
  // Unlike Layer, a lookup neither makes layers nor turns a negative index into 0; it reports -1.
  // Of two states with the same name, the first added is found.
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace lr
