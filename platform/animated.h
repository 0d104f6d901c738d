#pragma once
// Properties an animation clip can drive on a component other than a transform (widgets:
// position, rotation, scale, colour alpha, fill). A component that has such properties
// implements this; a clip's property track names the object (a path below the animated
// object) and one of these properties.

#include <string_view>

namespace lr {

enum class AnimatedProperty {
  PositionX,  // widget position in its parent, pixels
  PositionY,
  Rotation,   // degrees, counter-clockwise
  ScaleX,
  ScaleY,
  Alpha,      // colour alpha, 0 to 1
  Fill,       // image fill amount, 0 to 1
};

class Animated {
 public:
  virtual ~Animated() = default;
  // Sets one property; returns false when this component has no such property.
  virtual bool SetAnimatedProperty(AnimatedProperty property, float value) = 0;
};

}  // namespace lr
