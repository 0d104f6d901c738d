/*
 * Runs the select screen around one index, CurrentCharacter: tapping a model sends its id through
 * Pick, which refreshes the texts and the lock and shows the matching model. Select_Btn then
 * relies on the lock as Buy_Check last left it. The coin balance is read once at start, so later
 * changes to it do not alter the lock.
 */
#include "economy/CharacterSelect.h"

#include "economy/Canvatbuyshop.h"
#include "economy/managerdata.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace lr {

namespace {

void SetText(Label* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void CharacterSelect::OnStart() {
  const managerdata* profile = managerdata::manager.get();
  CoinAmount = profile ? profile->Getcoin() : 0;
  SetText(CoinText, std::to_string(CoinAmount));
  Buy_Check();
}

std::string CharacterSelect::Entry(const std::vector<std::string>& list) const {
  if (CurrentCharacter < 0 || CurrentCharacter >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(CurrentCharacter)];
}

void CharacterSelect::Buy_Check() {
  SetText(NameText, Entry(PlayersNames));
  const bool priced = CurrentCharacter >= 0 && CurrentCharacter < static_cast<int>(Prices.size());
  const int price = priced ? Prices[static_cast<std::size_t>(CurrentCharacter)] : 0;
  // With 500 coins, a price of 800 locks and shows "800", while a price of exactly 500 shows
  // "Select"; an index without a price counts as 0.
  Locked = CoinAmount < price;
  SetText(Cost, Locked ? std::to_string(price) : "Select");
}

void CharacterSelect::Pick(int id) {
  CurrentCharacter = id;
  Buy_Check();
  for (int i = 0; i < static_cast<int>(Characters.size()); ++i) Show(Characters[static_cast<std::size_t>(i)], i == id);
}

void CharacterSelect::Select_Btn() {
  if (Locked) {
    Show(Sorry, true);
    return;
  }
  // The index is stored as it is, but the shop's name changes only where CharacterName knows the
  // index.
  if (KeyValueStore* store = services().store) store->SetInt("Player", CurrentCharacter);
  // One choice: the shop's name follows the index, so the runner shows what was picked.
  if (managerdata* profile = managerdata::manager.get())
    if (const std::string_view name = CharacterName(CurrentCharacter); !name.empty()) profile->Setnowcharacter(name);
  Show(Loading, true);
  world().LoadScene("mainlv");
}

void CharacterSelect::Back_Btn() { world().LoadScene("mainlv"); }

void Character::OnTapped() {
  if (Controller) Controller->Pick(This_Character_Id);
}

}  // namespace lr
