#pragma once
// The widgets the reward screens share, on the interface kit's look.

#include <functional>
#include <string_view>

#include "scenes/screens/ui_kit.h"

namespace scenes::rewards {

// A gold button with its words.
lr::GameObject& ActionButton(const screens::Kit& kit, lr::GameObject& parent, const char* name, lr::Vec2 anchor,
                             lr::Vec2 position, lr::Vec2 size, std::string_view english, std::string_view arabic,
                             std::function<void()> operation);
// The round close button at a card's top right corner.
lr::GameObject& CloseButton(const screens::Kit& kit, lr::GameObject& card, const char* name,
                            std::function<void()> operation);
// A screen-filling dim layer with a card in its middle; returns the card.
lr::GameObject& Card(const screens::Kit& kit, lr::GameObject& parent, lr::GameObject*& layer, const char* name,
                     lr::Vec2 size);
// A picture of a wrapped gift: the rewards' icon.
const lr::Picture& GiftPicture();

}  // namespace scenes::rewards
