#pragma once
// The interface's look and the helpers that build its widgets.
//
// One palette, one font family (the engine's), one set of sizes. Layout units are those of a
// 1080 x 1920 portrait screen; the canvas scales so the whole layout fits (9:16 to 9:21
// phones and desktop windows), and each part hangs from the edge it belongs to.
// Translatable labels carry an ArabicShaper and are listed with the scene selections'
// language entries, so the chosen language reaches every one of them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"
#include "platform/ui_picture.h"
#include "platform/world.h"

namespace lr {
class GameManager;
}

namespace scenes::screens {

// ---- Palette -----------------------------------------------------------------------------
inline const lr::Vec4 kNavy{0.07f, 0.10f, 0.22f, 1.0f};        // screens and cards
inline const lr::Vec4 kNavyLight{0.16f, 0.22f, 0.42f, 1.0f};   // rows and pills on cards
inline const lr::Vec4 kShade{0.05f, 0.07f, 0.16f, 0.62f};      // pills over the 3D scene
inline const lr::Vec4 kDim{0.02f, 0.03f, 0.08f, 0.66f};        // behind a card
inline const lr::Vec4 kGold{1.00f, 0.78f, 0.16f, 1.0f};        // the main action, coins, titles
inline const lr::Vec4 kGoldDeep{0.85f, 0.52f, 0.05f, 1.0f};
inline const lr::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const lr::Vec4 kMuted{0.72f, 0.77f, 0.90f, 1.0f};       // captions
inline const lr::Vec4 kGreen{0.20f, 0.78f, 0.42f, 1.0f};       // on
inline const lr::Vec4 kGrey{0.42f, 0.45f, 0.54f, 1.0f};        // off
inline const lr::Vec4 kRed{0.92f, 0.25f, 0.25f, 1.0f};         // the off stroke

// ---- Sizes (layout units) ------------------------------------------------------------------
inline constexpr float kTitleSize = 132.0f;
inline constexpr float kHeadingSize = 76.0f;
inline constexpr float kButtonTextSize = 72.0f;
inline constexpr float kCounterSize = 54.0f;
inline constexpr float kCaptionSize = 36.0f;
inline constexpr float kIconButton = 150.0f;   // square buttons: well above a fingertip on any phone
inline constexpr float kMargin = 40.0f;

// ---- Pictures --------------------------------------------------------------------------------
// Made once per process and shared: a reload of the game scene reuses them.
struct Art {
  lr::Picture pill;           // gold action button, its forward arrow at the right
  lr::Picture pillRtl;        // the same with the arrow at the left, for Arabic
  lr::Picture done;           // gold button without an arrow
  lr::Picture counter;        // a dark pill behind a counter
  lr::Picture record;         // the menu's card of best score and coins
  lr::Picture sign;           // the high-score sign over the character
  lr::Picture topBar;         // the in-run display's band
  lr::Picture scoreBack;      // behind the score and the run's coins
  lr::Picture bestBack;       // behind the points to the best
  lr::Picture choice;         // a language choice
  lr::Picture card;           // the settings card
  lr::Picture row;            // a row on a card
  lr::Picture round;          // a round dark button
  lr::Picture barBack;        // the loading bar's groove
  lr::Picture barFill;        // its fill
  lr::Picture emblem;         // three lanes and a runner's arrow
  lr::Picture coin, key, board, star, pause, gear, close, rocket;
  lr::Picture speaker, speakerOff;  // the sound switch's icon and its off stroke
  lr::Picture musicOn, musicOff, soundOn, soundOff;  // the music and sound buttons
  lr::Picture checked, unchecked;
};
const Art& GetArt();
void ListArt(std::vector<lr::Picture>& out);  // every picture of the set, in its order

// A ring segment from `from` to `to` degrees (counter-clockwise, 0 along +x), as a polygon
// for drawing icons.
std::vector<lr::Vec2> Arc(lr::Vec2 centre, float outer, float inner, float from, float to);

// ---- Building ----------------------------------------------------------------------------------

// The scene's language list, where translatable labels are registered (may be null).
struct Kit {
  lr::World& world;
  lr::GameManager* language = nullptr;

  // An object under `parent` placed at one anchor point.
  lr::GameObject& Place(lr::GameObject& parent, std::string name, lr::Vec2 anchor, lr::Vec2 position, lr::Vec2 size) const;
  // An object filling `parent` less margins.
  lr::GameObject& Fill(lr::GameObject& parent, std::string name, float left = 0.0f, float bottom = 0.0f,
                       float right = 0.0f, float top = 0.0f) const;
  lr::Image& Picture(lr::GameObject& object, const lr::Picture& picture, lr::Vec4 colour = kWhite) const;
  // A label filling its object, centred, in the palette's white unless coloured.
  lr::Label& Text(lr::GameObject& object, std::string text, float size, lr::Vec4 colour = kWhite) const;
  // The same, translatable: English now, Arabic when chosen.
  lr::Label& Words(lr::GameObject& object, std::string_view english, std::string_view arabic, float size,
                   lr::Vec4 colour = kWhite) const;
  // A button with its picture; `onClick` is what it calls.
  lr::Button& Press(lr::GameObject& object, const lr::Picture& picture, std::function<void()> onClick) const;
  // Registers an image whose picture follows the language.
  void LanguagePicture(lr::Image& image, const lr::Picture& english, const lr::Picture& arabic) const;
};

// What a button calls: the interface's click sound, then `operation` (none: the sound alone).
std::function<void()> Clicking(std::function<void()> operation);
// A button under `parent` at one anchor point, with its picture; it clicks as it acts.
lr::GameObject& AddButton(const Kit& kit, lr::GameObject& parent, const char* name, lr::Vec2 anchor, lr::Vec2 position,
                          lr::Vec2 size, const lr::Picture& picture, std::function<void()> operation);
// An icon on a button or a pill, centred with a margin.
lr::Image& Icon(const Kit& kit, lr::GameObject& parent, const char* name, const lr::Picture& picture, float margin);
// The names of a counter pill's objects: the pill, its icon and its count (the label the
// flow and the console read).
struct CounterNames {
  std::string pill;
  std::string icon;
  std::string count;
};
// A pill counting what the player has (coins, keys, boards) under `bar` at one anchor point:
// `icon` on its left and the count, which it returns, showing 0 until the flow sets it.
lr::Label& CounterPill(const Kit& kit, lr::GameObject& bar, const CounterNames& names, lr::Vec2 anchor, lr::Vec2 at,
                       const lr::Picture& icon);
// The keys' focus on a layer: Escape and the pad's B press `back`; `first` is focused first.
lr::FocusGroup& FocusOn(lr::GameObject& layer, lr::GameObject* back, lr::GameObject* first = nullptr);
// The widget every placed object has.
lr::Widget& WidgetOf(lr::GameObject& object);

}  // namespace scenes::screens
