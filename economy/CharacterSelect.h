#pragma once
// The character-select screen of the scene "character": one model a character, shown one at a
// time; tapping a model picks it. A character is locked while the coin balance is below its
// price, but nothing is ever charged here. The choice is stored as the index "Player" and as
// the shop's name ("nowcharacter"), one choice for every screen; then the game scene loads.
//
// Scene data: every field may be left null or empty. The balance is read through the profile
// store of this scene.

#include <string>
#include <vector>

#include "platform/object.h"

namespace lr {

class Label;

class CharacterSelect : public Component {
 public:
  GameObject* Loading = nullptr;       // shown while the game scene loads
  std::vector<std::string> PlayersNames;
  Label* NameText = nullptr;
  GameObject* Sorry = nullptr;         // shown when a locked character is chosen
  std::vector<int> Prices;             // coins a character needs, by index
  Label* Cost = nullptr;               // its price, or "Select"
  int CoinAmount = 0;                  // the balance when the screen started
  Label* CoinText = nullptr;
  std::vector<GameObject*> Characters; // the models, by index
  int CurrentCharacter = 0;
  bool Locked = false;

  void OnStart() override;

  void Buy_Check();    // name, price or "Select", and the lock, of the character on show
  void Select_Btn();   // stores the choice and loads the game scene, or says Sorry
  void Back_Btn();     // back to the game scene
  void Pick(int id);   // a model was tapped

 private:
  std::string Entry(const std::vector<std::string>& list) const;
};

// On each model's collider: a tap picks this model.
class Character : public Component {
 public:
  int This_Character_Id = 0;
  CharacterSelect* Controller = nullptr;

  void OnTapped() override;
};

}  // namespace lr
