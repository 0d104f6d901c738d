#pragma once
// The items laid at item spots and at the ends of flight trails. Each is a trigger sphere with
// the tag the runner's pickups read, a turning part "conitem" holding its look, and `Intheitem`,
// which the visibility volume switches on as the item comes near (double coins carry it on
// from the start, as no volume switches them).
//
//   "makeitemnhay"     tag "iteamgiay"  super sneakers: a red trainer with white wings
//   "makeitemx2coin"   tag "x2coin"     double coins: two gold coins on a purple disc
//   "makeitemhutcoin"  tag "namcham"    coin magnet: a red horseshoe with silver poles
//   "makeitembay"      tag "bay"        jetpack: two green tanks with flames
//   "makeitembaylong"  tag "baycao"     long-flight jetpack: a blue rocket with red fins
//   "makeitemvan"      tag "van"        board: a pink board on wheels, stood up
//   "makeitemkey"      tag "key"        key: a sky-blue key
//   "makeitembox"      tag "hopqua"     mystery box: a purple box with a yellow ribbon

#include "platform/world.h"

namespace scenes::track {

inline constexpr const char* kSneakersTemplate = "makeitemnhay";
inline constexpr const char* kDoubleCoinsTemplate = "makeitemx2coin";
inline constexpr const char* kMagnetTemplate = "makeitemhutcoin";
inline constexpr const char* kJetpackTemplate = "makeitembay";
inline constexpr const char* kLongJetpackTemplate = "makeitembaylong";
inline constexpr const char* kBoardTemplate = "makeitemvan";
inline constexpr const char* kKeyTemplate = "makeitemkey";
inline constexpr const char* kBoxTemplate = "makeitembox";
inline constexpr float kItemRadius = 0.8f;  // of the trigger the runner enters

struct ItemKind {
  const char* templateName;
  const char* tag;
};

// The eight kinds, in the order of the templates above.
inline constexpr ItemKind kItemKinds[] = {
    {kSneakersTemplate, "iteamgiay"}, {kDoubleCoinsTemplate, "x2coin"}, {kMagnetTemplate, "namcham"},
    {kJetpackTemplate, "bay"},        {kLongJetpackTemplate, "baycao"}, {kBoardTemplate, "van"},
    {kKeyTemplate, "key"},            {kBoxTemplate, "hopqua"},
};

void RegisterItemTemplates(lr::World& world);

}  // namespace scenes::track
