#pragma once
// A widget's picture that is a small 3D view of a model: the objects below this one that have
// no Widget are the model, drawn through the view's own camera into a picture of its own,
// which shows over the object's rect (after its Image, before its Label). No scene camera
// draws the model and the interface's layout passes over it.
//
// The camera and the model are placed in this object's own frame, its place, turn and scale
// on screen left out: x to the right of the picture, y up, z into the screen. So a model
// turned below the view turns in its picture, and the widget may grow or move freely.
//
// The picture is drawn again only in a frame that shows it, and only when something in it
// changed since it was last drawn (a part moved, turned, was shown or hidden, or changed its
// mesh or material; the view's own settings changed). It is lit by the scene's light as a
// scene camera looking along +z with y up would see it. Drawing needs a renderer: without one
// the view draws nothing.

#include "platform/math.h"
#include "platform/object.h"

namespace lr {

class ModelView final : public Component {
 public:
  Vec3 eye{0.0f, 1.0f, -6.0f};    // where the view's camera stands
  Vec3 target{0.0f, 1.0f, 0.0f};  // the point it looks at
  Vec3 up{0.0f, 1.0f, 0.0f};      // what is up in the picture
  float fieldOfView = 25.0f;      // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 50.0f;
  int width = 256;                // the picture's size in pixels, 1 to 2048 a side
  int height = 256;
  Vec4 clearColour{0.0f};         // behind the model; transparent lets the widget's Image show
  Vec4 colour{1.0f};              // multiplies the picture
};

}  // namespace lr
