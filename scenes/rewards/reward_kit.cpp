/*
 * Builds the widgets the reward screens have in common: a worded button, a round close button, a
 * card on a dim layer and a gift picture. The builders hang their objects under the parent they
 * are given and return the one the caller goes on with. Inner objects are named from the caller's
 * name plus a suffix, so two widgets with different names keep their parts apart.
 */
#include "scenes/rewards/reward_kit.h"

#include <string>

#include "platform/ui.h"

namespace scenes::rewards {

using namespace lr;
using screens::Art;
using screens::GetArt;
using screens::Kit;

GameObject& ActionButton(const Kit& kit, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                         std::string_view english, std::string_view arabic, std::function<void()> operation) {
  const Art& art = GetArt();
  GameObject& button = screens::AddButton(kit, parent, name, anchor, position, size, art.done, std::move(operation));
  kit.Words(kit.Fill(button, std::string(name) + "text", 20.0f, 10.0f, 20.0f, 0.0f), english, arabic,
            screens::kCounterSize + 6.0f, screens::kNavy);
  return button;
}

GameObject& CloseButton(const Kit& kit, GameObject& card, const char* name, std::function<void()> operation) {
  const Art& art = GetArt();
  GameObject& close = screens::AddButton(kit, card, name, {1.0f, 1.0f}, {-30.0f, -30.0f}, {130.0f, 130.0f}, art.round,
                                std::move(operation));
  screens::Icon(kit, close, (std::string(name) + "icon").c_str(), art.close, 30.0f);
  screens::FocusOn(card, &close);
  return close;
}

GameObject& Card(const Kit& kit, GameObject& parent, GameObject*& layer, const char* name, Vec2 size) {
  GameObject& dim = kit.Fill(parent, name);
  dim.AddComponent<Panel>().colour = screens::kDim;
  GameObject& card = kit.Place(dim, std::string(name) + "card", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  kit.Picture(card, GetArt().card);
  // The caller shows and hides this layer, not the returned card: the card is its child and goes
  // with it. The layer is left shown here.
  layer = &dim;
  return card;
}

const Picture& GiftPicture() {
  // Drawn in a 128 by 128 space with y growing upwards: the lid (72 to 96) overlaps the top of the
  // box (12 to 78), and the bow reaches 122.
  static const Picture gift = PictureBuilder::OnFirstUse(128, 128, [](PictureBuilder& b) {
    const Vec4 box = screens::kRed;
    const Vec4 ribbon = screens::kGold;
    b.FillRect({18.0f, 12.0f}, {110.0f, 78.0f}, box, 8.0f);           // the box
    b.FillRect({10.0f, 72.0f}, {118.0f, 96.0f}, box, 6.0f);           // its lid
    b.FillRect({56.0f, 12.0f}, {72.0f, 96.0f}, ribbon);               // the ribbon down
    b.FillRect({10.0f, 78.0f}, {118.0f, 90.0f}, ribbon);              // and across the lid
    b.FillPolygon({{64.0f, 96.0f}, {30.0f, 122.0f}, {26.0f, 100.0f}}, ribbon);  // the bow
    b.FillPolygon({{64.0f, 96.0f}, {98.0f, 122.0f}, {102.0f, 100.0f}}, ribbon);
  });
  return gift;
}

}  // namespace scenes::rewards
