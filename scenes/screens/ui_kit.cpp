/*
 * Paints the pictures the screens share and supplies the steps that screens are assembled from.
 * GetArt runs MakeArt once, and the small painters above it draw each picture from rectangles,
 * circles and polygons. On the building side, Kit::Place and Kit::Fill create an object with a
 * Widget, and Picture, Text, Words and Press add the visible or pressable parts to it; AddButton,
 * Icon and CounterPill chain these steps. Words and LanguagePicture also register what they make
 * in the language lists, when the kit has a language object.
 */
#include "scenes/screens/ui_kit.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "audio_settings/GameManager.h"
#include "audio_settings/Soundmanager.h"

namespace scenes::screens {

using namespace lr;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Takes the angle in degrees, counter-clockwise. u and v are half the width and half the height
// turned by it, and the corners are the centre plus or minus both. A 4 by 2 rectangle at the
// origin turned by 90 degrees gives u = (0, 2) and v = (-1, 0), so its first corner is (1, -2).
std::vector<Vec2> RotatedRect(Vec2 centre, Vec2 size, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const Vec2 u{std::cos(a) * size.x * 0.5f, std::sin(a) * size.x * 0.5f};
  const Vec2 v{-std::sin(a) * size.y * 0.5f, std::cos(a) * size.y * 0.5f};
  return {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
}

// Works on its own copy, so the caller's points stay as they were. The order of the points is
// kept, which reverses their winding.
std::vector<Vec2> Mirrored(std::vector<Vec2> points, float width) {
  for (Vec2& p : points) p.x = width - p.x;
  return points;
}

// A raised button: a deeper edge under the face.
Picture Pill(int width, int height, Vec4 face, Vec4 edge, bool arrowLeft, bool arrow) {
  // The painters capture by value, so they do not depend on the arguments still existing when they
  // run.
  return PictureBuilder::OnFirstUse(width, height, [=](PictureBuilder& b) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float r = h * 0.5f;
    b.FillRect({0.0f, 0.0f}, {w, h}, edge, r);
    // Starting the face at y 10 leaves a strip of the edge colour visible along the bottom.
    b.FillRect({0.0f, 10.0f}, {w, h}, face, r);
    if (arrow) {
      // The tip lies at half the height plus 5, the middle of the face, which runs from 10 to h.
      // In a width of 640 the arrow spans 530 to 578, or 62 to 110 once mirrored.
      const std::vector<Vec2> chevron = {{w - 110.0f, h * 0.5f + 40.0f}, {w - 62.0f, h * 0.5f + 5.0f},
                                         {w - 110.0f, h * 0.5f - 30.0f}};
      b.FillPolygon(arrowLeft ? Mirrored(chevron, w) : chevron, kNavy);
    }
  });
}

Picture Panelled(int width, int height, float radius, Vec4 border, Vec4 face, float thickness) {
  return PictureBuilder::OnFirstUse(width, height, [=](PictureBuilder& b) {
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    b.FillRect({0.0f, 0.0f}, size, border, radius);
    // Reducing the radius by the border's thickness keeps the inner and outer corners concentric:
    // 56 and 8 give 48. The thickness must stay below the radius.
    b.FillRect({thickness, thickness}, size - Vec2(thickness), face, radius - thickness);
  });
}

Picture Emblem() {
  return PictureBuilder::OnFirstUse(360, 360, [=](PictureBuilder& b) {
    b.FillRect({0.0f, 0.0f}, {360.0f, 360.0f}, kNavyLight, 72.0f);
    // Three lanes running into the distance.
    for (const float lane : {-1.0f, 0.0f, 1.0f}) {
      // Each lane narrows from 68 units at the bottom to 24 at the top while the spacing shrinks
      // from 100 to 34. The right lane goes from 246 to 314 at y 40, and from 202 to 226 at y 300.
      b.FillPolygon({{180.0f + lane * 100.0f - 34.0f, 40.0f}, {180.0f + lane * 100.0f + 34.0f, 40.0f},
                     {180.0f + lane * 34.0f + 12.0f, 300.0f}, {180.0f + lane * 34.0f - 12.0f, 300.0f}},
                    {0.28f, 0.34f, 0.56f, 1.0f});
    }
    b.FillPolygon({{180.0f, 320.0f}, {250.0f, 220.0f}, {205.0f, 220.0f}, {205.0f, 120.0f}, {155.0f, 120.0f},
                   {155.0f, 220.0f}, {110.0f, 220.0f}},
                  kGold);
  });
}

Picture Board(int size) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    const Vec2 c{s * 0.5f, s * 0.5f};
    b.FillPolygon(RotatedRect(c, {s * 0.62f, s * 0.3f}, 35.0f), kGold);
    const float a = 35.0f * kPi / 180.0f;
    const Vec2 along{std::cos(a), std::sin(a)};
    // The circles round off the ends: they sit at half the board's length, 0.62 / 2 = 0.31, with
    // half its width, 0.3 / 2 = 0.15, as radius. The angle has to equal the one given to
    // RotatedRect.
    b.FillCircle(c + along * (s * 0.31f), s * 0.15f, kGold);
    b.FillCircle(c - along * (s * 0.31f), s * 0.15f, kGold);
    b.FillPolygon(RotatedRect(c, {s * 0.7f, s * 0.07f}, 35.0f), {0.90f, 0.20f, 0.16f, 1.0f});
  });
}

Picture Gear(int size, Vec4 colour) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    const Vec2 c{s * 0.5f, s * 0.5f};
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 45.0f;
      const float rad = a * kPi / 180.0f;
      // Each tooth is turned by its own angle so that it points outwards. It covers 0.28 to 0.44
      // of the size from the centre, and the ring below reaches 0.34, so no gap opens between
      // them.
      b.FillPolygon(RotatedRect(c + Vec2{std::cos(rad), std::sin(rad)} * (s * 0.36f), {s * 0.16f, s * 0.17f}, a), colour);
    }
    b.FillRing(c, s * 0.34f, s * 0.14f, colour);
  });
}

Picture Cross(int size, Vec4 colour) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    const Vec2 c{s * 0.5f, s * 0.5f};
    b.FillPolygon(RotatedRect(c, {s * 0.8f, s * 0.14f}, 45.0f), colour);
    b.FillPolygon(RotatedRect(c, {s * 0.8f, s * 0.14f}, -45.0f), colour);
  });
}

Picture Rocket(int size) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    b.FillPolygon({{s * 0.38f, s * 0.18f}, {s * 0.25f, s * 0.06f}, {s * 0.75f, s * 0.06f}, {s * 0.62f, s * 0.18f}},
                  {1.0f, 0.55f, 0.12f, 1.0f});
    b.FillPolygon({{s * 0.36f, s * 0.2f}, {s * 0.64f, s * 0.2f}, {s * 0.64f, s * 0.7f}, {s * 0.5f, s * 0.94f},
                   {s * 0.36f, s * 0.7f}},
                  kWhite);
    b.FillPolygon({{s * 0.36f, s * 0.2f}, {s * 0.2f, s * 0.2f}, {s * 0.36f, s * 0.42f}}, kRed);
    b.FillPolygon({{s * 0.64f, s * 0.2f}, {s * 0.8f, s * 0.2f}, {s * 0.64f, s * 0.42f}}, kRed);
    b.FillCircle({s * 0.5f, s * 0.58f}, s * 0.08f, {0.25f, 0.55f, 0.95f, 1.0f});
  });
}

// Draws inside a square of side s whose lower left corner is at, so the same code serves the small
// icon and the larger toggle.
void PaintSpeaker(PictureBuilder& b, Vec2 at, float s, Vec4 colour) {
  b.FillRect(at + Vec2{s * 0.1f, s * 0.36f}, at + Vec2{s * 0.3f, s * 0.64f}, colour, s * 0.03f);
  // Starts at 0.28, a little inside the box that ends at 0.3, so no seam shows between the two.
  b.FillPolygon({at + Vec2{s * 0.28f, s * 0.36f}, at + Vec2{s * 0.52f, s * 0.16f}, at + Vec2{s * 0.52f, s * 0.84f},
                 at + Vec2{s * 0.28f, s * 0.64f}},
                colour);
  b.FillPolygon(Arc(at + Vec2{s * 0.52f, s * 0.5f}, s * 0.2f, s * 0.13f, -45.0f, 45.0f), colour);
  b.FillPolygon(Arc(at + Vec2{s * 0.52f, s * 0.5f}, s * 0.34f, s * 0.27f, -45.0f, 45.0f), colour);
}

void PaintNote(PictureBuilder& b, Vec2 at, float s, Vec4 colour) {
  b.FillCircle(at + Vec2{s * 0.34f, s * 0.26f}, s * 0.13f, colour);
  b.FillCircle(at + Vec2{s * 0.72f, s * 0.34f}, s * 0.13f, colour);
  // The stems run over the right edge of the heads: the first head ends at 0.34 + 0.13 = 0.47,
  // inside the stem from 0.41 to 0.48.
  b.FillRect(at + Vec2{s * 0.41f, s * 0.26f}, at + Vec2{s * 0.48f, s * 0.84f}, colour);
  b.FillRect(at + Vec2{s * 0.79f, s * 0.34f}, at + Vec2{s * 0.86f, s * 0.92f}, colour);
  b.FillPolygon({at + Vec2{s * 0.41f, s * 0.84f}, at + Vec2{s * 0.86f, s * 0.92f}, at + Vec2{s * 0.86f, s * 0.78f},
                 at + Vec2{s * 0.41f, s * 0.7f}},
                colour);
}

void PaintOffStroke(PictureBuilder& b, Vec2 centre, float length, float thickness) {
  // The navy stroke is 8 units thicker, which leaves an outline of 4 on each side of the red one.
  // It has to be painted first.
  b.FillPolygon(RotatedRect(centre, {length, thickness + 8.0f}, -45.0f), kNavy);
  b.FillPolygon(RotatedRect(centre, {length, thickness}, -45.0f), kRed);
}

// A toggle button: a pill, green when on and grey when off, with its icon.
Picture Toggle(bool on, bool music) {
  constexpr int kW = 300;
  constexpr int kH = 150;
  return PictureBuilder::OnFirstUse(kW, kH, [=](PictureBuilder& b) {
    // The sizes are constexpr, which is what allows the integers inside these float braces.
    b.FillRect({0.0f, 0.0f}, {kW, kH}, on ? Vec4{0.12f, 0.55f, 0.30f, 1.0f} : Vec4{0.28f, 0.30f, 0.38f, 1.0f}, 40.0f);
    b.FillRect({0.0f, 8.0f}, {kW, kH}, on ? kGreen : kGrey, 40.0f);
    // Centres the 110 unit icon on the face: x starts at (300 - 110) / 2 = 95, and its middle is
    // at 24 + 55 = 79, the middle of the face from 8 to 150. The stroke below uses the same
    // centre.
    const Vec2 at{(kW - 110.0f) * 0.5f, 24.0f};
    if (music)
      PaintNote(b, at, 110.0f, kWhite);
    else
      PaintSpeaker(b, at, 110.0f, kWhite);
    if (!on) PaintOffStroke(b, {kW * 0.5f, kH * 0.5f + 4.0f}, 130.0f, 12.0f);
  });
}

Picture Mark(bool checked) {
  return PictureBuilder::OnFirstUse(96, 96, [=](PictureBuilder& b) {
    if (checked) {
      b.FillCircle({48.0f, 48.0f}, 44.0f, kGold);
      b.FillPolygon({{24.0f, 50.0f}, {34.0f, 60.0f}, {44.0f, 46.0f}, {70.0f, 74.0f}, {78.0f, 64.0f}, {44.0f, 26.0f}}, kNavy);
    } else {
      // Has the same outer radius as the checked disc, so swapping the two pictures does not
      // change the mark's size.
      b.FillRing({48.0f, 48.0f}, 44.0f, 34.0f, kMuted);
    }
  });
}

Art MakeArt() {
  Art a;
  // Darkest at the top edge, fading out where the road shows.
  a.topBar = PictureBuilder::OnFirstUse(8, 64, [](PictureBuilder& b) {
    // One strip per unit of height: alpha is 0 at y 0, about 0.36 at y 32 and 0.7 at y 63, the top
    // strip.
    for (int y = 0; y < 64; ++y)
      b.FillRect({0.0f, static_cast<float>(y)}, {8.0f, static_cast<float>(y + 1)},
                 {kShade.x, kShade.y, kShade.z, 0.7f * static_cast<float>(y) / 63.0f});
  });
  a.pill = Pill(640, 190, kGold, kGoldDeep, false, true);
  a.pillRtl = Pill(640, 190, kGold, kGoldDeep, true, true);
  a.done = Pill(520, 160, kGold, kGoldDeep, false, false);
  a.counter = MakeRoundedRectPicture(300, 110, 55.0f, kShade);
  a.record = MakeRoundedRectPicture(1000, 200, 44.0f, kShade);
  a.sign = MakeRoundedRectPicture(760, 120, 60.0f, kShade);
  a.scoreBack = MakeRoundedRectPicture(420, 220, 44.0f, kShade);
  a.bestBack = MakeRoundedRectPicture(320, 190, 44.0f, kShade);
  a.choice = MakeRoundedRectPicture(360, 140, 36.0f, kNavyLight);
  a.card = Panelled(920, 1240, 56.0f, kNavyLight, kNavy, 8.0f);
  a.row = MakeRoundedRectPicture(800, 170, 36.0f, kNavyLight);
  a.round = MakeCirclePicture(static_cast<int>(kIconButton), kShade);
  a.barBack = MakeRoundedRectPicture(760, 56, 28.0f, kNavyLight);
  a.barFill = MakeRoundedRectPicture(760, 56, 28.0f, kGold);
  a.emblem = Emblem();
  a.coin = MakeCoinPicture(96);
  a.key = MakeKeyIconPicture(96, kGold);
  a.board = Board(96);
  a.star = MakeStarPicture(96, kGold);
  a.pause = MakePauseIconPicture(96, kWhite);
  a.gear = Gear(96, kWhite);
  a.close = Cross(96, kWhite);
  a.rocket = Rocket(96);
  a.speaker = PictureBuilder::OnFirstUse(96, 96, [](PictureBuilder& b) { PaintSpeaker(b, {0.0f, 0.0f}, 96.0f, kWhite); });
  // Holds the stroke alone, without a speaker, so it has to be laid over the speaker picture.
  a.speakerOff =
      PictureBuilder::OnFirstUse(96, 96, [](PictureBuilder& b) { PaintOffStroke(b, {48.0f, 48.0f}, 100.0f, 10.0f); });
  a.musicOn = Toggle(true, true);
  a.musicOff = Toggle(false, true);
  a.soundOn = Toggle(true, false);
  a.soundOff = Toggle(false, false);
  a.checked = Mark(true);
  a.unchecked = Mark(false);
  return a;
}

}  // namespace

// Built on the first call and kept until the program ends. MakeArt must not call this function,
// because the static would then be entered again during its own initialisation.
const Art& GetArt() {
  static const Art art = MakeArt();
  return art;
}

// Appends copies to the list without clearing it. The entries are written out by hand, so a
// picture added to Art has to be added here too.
void ListArt(std::vector<Picture>& out) {
  const Art& a = GetArt();
  for (const Picture* p :
       {&a.pill,     &a.pillRtl,    &a.done,    &a.counter,  &a.record,  &a.sign,     &a.topBar,  &a.scoreBack,
        &a.bestBack, &a.choice,     &a.card,    &a.row,      &a.round,   &a.barBack,  &a.barFill, &a.emblem,
        &a.coin,     &a.key,        &a.board,   &a.star,     &a.pause,   &a.gear,     &a.close,   &a.rocket,
        &a.speaker,  &a.speakerOff, &a.musicOn, &a.musicOff, &a.soundOn, &a.soundOff, &a.checked, &a.unchecked})
    out.push_back(*p);
}

// ==== Building ==================================================================================

GameObject& Kit::Place(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) const {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  object.AddComponent<Widget>().Place(anchor, position, size);
  return object;
}

// The insets go left, bottom, right, top, and the object follows its parent's size.
GameObject& Kit::Fill(GameObject& parent, std::string name, float left, float bottom, float right, float top) const {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  object.AddComponent<Widget>().Stretch(left, bottom, right, top);
  return object;
}

// The method's name hides the type of the same name inside Kit, which is why the parameter is
// spelled lr::Picture. It adds an Image without looking for an existing one, so use it once per
// object.
Image& Kit::Picture(GameObject& object, const lr::Picture& picture, Vec4 colour) const {
  Image& image = object.AddComponent<Image>();
  image.picture = picture;
  image.colour = colour;
  return image;
}

// Centred and limited to two lines unless the caller changes the returned label, as CounterPill
// does.
Label& Kit::Text(GameObject& object, std::string text, float size, Vec4 colour) const {
  Label& label = object.AddComponent<Label>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = LabelAlign::Centre;
  label.maxLines = 2;
  label.colour = colour;
  return label;
}

Label& Kit::Words(GameObject& object, std::string_view english, std::string_view arabic, float size, Vec4 colour) const {
  Label& label = Text(object, std::string(english), size, colour);
  ArabicShaper& shaper = object.AddComponent<ArabicShaper>();
  shaper.text = std::string(english);
  // The list keeps the shaper's address, so the object has to live as long as the list is used.
  // Without a language object the English text simply stays.
  if (language) language->Laguage.push_back({&shaper, std::string(english), std::string(arabic)});
  return label;
}

// Adds no click sound itself; callers that want it wrap the operation in Clicking first.
Button& Kit::Press(GameObject& object, const lr::Picture& picture, std::function<void()> onClick) const {
  Picture(object, picture);
  Button& button = object.AddComponent<Button>();
  button.onClick = std::move(onClick);
  return button;
}

void Kit::LanguagePicture(Image& image, const lr::Picture& english, const lr::Picture& arabic) const {
  if (!language) return;
  // The three lists are matched by index, so they have to grow together: entry i of each belongs
  // to the same image.
  language->Buttons.push_back(&image);
  language->English.push_back(english);
  language->Arabic.push_back(arabic);
}

std::function<void()> Clicking(std::function<void()> operation) {
  return [operation = std::move(operation)] {
    // The sound manager is looked up at each press and not when the button is built, so buttons
    // can be made before it exists; with none there, the operation still runs.
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->OpenSoundClic();
    // Calling an empty std::function would throw, so a button without an operation only clicks.
    if (operation) operation();
  };
}

GameObject& AddButton(const Kit& kit, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                      const lr::Picture& picture, std::function<void()> operation) {
  GameObject& object = kit.Place(parent, name, anchor, position, size);
  kit.Press(object, picture, Clicking(std::move(operation)));
  return object;
}

Image& Icon(const Kit& kit, GameObject& parent, const char* name, const lr::Picture& picture, float margin) {
  // The margin applies to all four sides: 30 in a button of 130 leaves an icon of 70.
  GameObject& object = kit.Fill(parent, name, margin, margin, margin, margin);
  return kit.Picture(object, picture);
}

Label& CounterPill(const Kit& kit, GameObject& bar, const CounterNames& names, Vec2 anchor, Vec2 at,
                   const lr::Picture& icon) {
  GameObject& pill = kit.Place(bar, names.pill, anchor, at, {300.0f, 110.0f});
  kit.Picture(pill, GetArt().counter);
  kit.Picture(kit.Place(pill, names.icon, {0.0f, 0.5f}, {14.0f, 0.0f}, {82.0f, 82.0f}), icon);
  // The number starts at 104, just past the icon's end at 14 + 82 = 96, and has 300 - 104 - 24 =
  // 172 units of width.
  Label& count = kit.Text(kit.Fill(pill, names.count, 104.0f, 0.0f, 24.0f, 0.0f), "0", kCounterSize);
  count.maxLines = 1;
  return count;
}

// Stores both pointers as given, so the two objects should live as long as the layer.
FocusGroup& FocusOn(GameObject& layer, GameObject* back, GameObject* first) {
  FocusGroup& group = layer.AddComponent<FocusGroup>();
  group.back = back;
  group.first = first;
  return group;
}

// Dereferences without a check, so the object needs a Widget; those made by Place or Fill have
// one.
Widget& WidgetOf(GameObject& object) { return *object.GetComponent<Widget>(); }

// Outlines a band as one polygon of 19 outer and 19 inner points, with angles in degrees. From 180
// to 360 the points are 10 degrees apart.
std::vector<Vec2> Arc(Vec2 centre, float outer, float inner, float from, float to) {
  std::vector<Vec2> points;
  constexpr int kSteps = 18;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * kPi / 180.0f;
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * outer);
  }
  // Goes back along the inner edge in reverse; in the same direction as the outer edge, the
  // outline would cross itself.
  for (int i = kSteps; i >= 0; --i) {
    const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * kPi / 180.0f;
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * inner);
  }
  return points;
}

}  // namespace scenes::screens
