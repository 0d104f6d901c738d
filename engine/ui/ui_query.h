#pragma once
// Reading widgets from outside the game (the console): what a widget shows, and where to
// tap to press a button.

#include <optional>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace lr {

// What a widget object shows; each field is set when the object has the component for it.
struct WidgetReadout {
  std::optional<std::string> text;   // Label
  std::optional<float> fill;         // Image: fill amount
  std::optional<float> value;        // Slider
  std::optional<float> max;          // Slider
  std::optional<bool> interactable;  // Button: would click now
};

// Nothing when the object has no widget component.
std::optional<WidgetReadout> ReadWidget(const GameObject& object);

enum class ClickStatus {
  Ok,
  Missing,     // no object of that name
  Hidden,      // the object (or a parent) is hidden
  NotAButton,  // shown, but no Button on it
  Disabled,    // the button is not interactable or its component is off
  OffScreen,   // not on a canvas, outside the screen or scrolled out of its window
  Covered,     // another widget takes a press at its centre
};

struct ClickTarget {
  ClickStatus status = ClickStatus::Missing;
  GameObject* object = nullptr;
  Vec2 centre{0.0f};  // screen pixels, origin bottom left: where a tap presses it
  std::string error;  // a line for the console when status is not Ok
};

// The first shown object of that name (else the first hidden one, for the error), laid out now.
ClickTarget FindClickTarget(World& world, const Screen& screen, std::string_view name);

}  // namespace lr
