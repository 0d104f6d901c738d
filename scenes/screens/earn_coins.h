#pragma once
// The shop's earn-coins tab: `BuyADS` and its widgets, built under the tab's object.
//
// From the top: the coin and key counters, the social-login offer ("Login to get coins"),
// the video button (its coins from the settings file), and the promotion list, one row per
// entry of the settings file with its picture, title, coins and an open button (named
// "jumptolink", "jumptolink_2", ...). Two banners wait above the screen: the information
// banner and the no-internet banner, each with an animator whose "open" state slides it
// down and whose "open" bool sends it back up.

#include "platform/world.h"
#include "scenes/screens/ui_kit.h"

namespace lr {
class BuyADS;
class Label;
}  // namespace lr

namespace scenes::screens {

// `coins` and `keys`: the host's counters, when it shows the balance already (the shop's
// header); null builds the tab's own.
lr::BuyADS& BuildEarnCoins(const Kit& kit, lr::GameObject& tab, lr::Label* coins = nullptr, lr::Label* keys = nullptr);

}  // namespace scenes::screens
