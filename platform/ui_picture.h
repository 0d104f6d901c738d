#pragma once
// Pictures for widgets: RGBA pictures shared by handle, and a small builder that paints
// them in code (rounded rectangles, circles, rings, polygons) plus the game's simple icons.
//
// Picture coordinates are pixels with the origin at the bottom-left corner, y up, like
// the screen. Colours are straight (not premultiplied) RGBA, components 0 to 1. Edges are
// anti-aliased over one pixel.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"

namespace lr {

struct UiPicture;  // the pixels, as the renderer keeps them (engine side)

// ---- Picture handle ---------------------------------------------------------------------

// A shared, unchanging picture. Copies share the pixels; an empty handle draws a flat colour.
class Picture {
 public:
  Picture() = default;
  explicit Picture(std::shared_ptr<const UiPicture> pixels) : pixels_(std::move(pixels)) {}

  bool empty() const { return !pixels_; }               // no pixels: widgets draw flat colour
  int width() const;                                    // pixels; 0 when empty
  int height() const;
  const UiPicture* pixels() const { return pixels_.get(); }  // engine side: what the renderer draws
  bool painted() const;                                 // false while a picture painted on first use waits for it
  void Paint() const;                                   // paints such a picture now (ahead of its first showing)
  bool operator==(const Picture& other) const { return pixels_ == other.pixels_; }

 private:
  std::shared_ptr<const UiPicture> pixels_;
};

// ---- Builder ----------------------------------------------------------------------------

// Paints shapes over a transparent canvas, each blended over what is there already.
class PictureBuilder {
 public:
  static constexpr int kMaxSide = 4096;
  PictureBuilder(int width, int height);  // sides held within 1..kMaxSide

  int width() const { return width_; }
  int height() const { return height_; }

  PictureBuilder& FillRect(Vec2 min, Vec2 max, Vec4 colour, float cornerRadius = 0.0f);  // rounded when radius > 0
  PictureBuilder& FillCircle(Vec2 centre, float radius, Vec4 colour);
  PictureBuilder& FillRing(Vec2 centre, float outerRadius, float innerRadius, Vec4 colour);
  PictureBuilder& FillPolygon(const std::vector<Vec2>& points, Vec4 colour);  // even-odd rule, any winding

  Vec4 PixelAt(int x, int y) const;  // colour of one pixel (0..1); transparent outside
  Picture Build() const;             // a picture of what is painted so far

  // A picture painted on its first use: when the renderer first uploads it or its pixels are
  // first read, `paint` paints it on a fresh builder of this size. Until then it costs
  // nothing but its size, which it knows already. `paint` must give the same pixels whenever
  // it runs: keep it free of state that changes.
  static Picture OnFirstUse(int width, int height, std::function<void(PictureBuilder&)> paint);

 private:
  // Blends `colour` at the coverage of each pixel centre in the box. `bands` lists for a row
  // the ranges across where the outline may pass; elsewhere coverage is 0 or 1 for a whole run.
  template <class Coverage, class Bands>
  void Paint(Vec2 min, Vec2 max, Vec4 colour, Coverage coverage, Bands bands);

  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;  // rows bottom to top
};

// ---- Ready-made pictures ------------------------------------------------------------------
// Each is painted on its first use.

Picture MakeRoundedRectPicture(int width, int height, float radius, Vec4 colour);  // panels, buttons, bars
Picture MakeCirclePicture(int diameter, Vec4 colour);                  // a filled disc
Picture MakeRingPicture(int diameter, float thickness, Vec4 colour);   // a circle outline
Picture MakePlayIconPicture(int size, Vec4 colour);                    // a triangle pointing right
Picture MakePauseIconPicture(int size, Vec4 colour);                   // two upright bars
Picture MakeCoinPicture(int size);                                     // a gold disc with a rim and a mark
Picture MakeKeyIconPicture(int size, Vec4 colour);                     // a ring bow, a shaft and two teeth
Picture MakeStarPicture(int size, Vec4 colour);                        // a five-pointed star, point up

}  // namespace lr
