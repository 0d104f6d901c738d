#pragma once
// The characters and boards shop: two pages, each a strip of icons in a scroll view. The icon
// the strip brings under the centre marker is the current item: it grows, its inner picture
// spins, its large preview shows, and one button reads its price, "SELECT" or "SELECTED" and
// buys or selects it. The price is the label's text, so what is shown is what is charged.
//
// A choice of character here and on the character-select screen is one choice: selecting
// writes both the shop's name ("nowcharacter") and the character-select index ("Player").
//
// Scene data: every field may be left null. Icons are the children of `tranformlist` and
// `tranformlistcharacter` (a child named "m" is no icon), each with an Image, named after its
// item; previews are the children of `playeritem` and `playeritemCharacter`, named likewise.

#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace lr {

class Image;
class Label;
class ScrollView;

class Canvatbuyshop : public Component {
 public:
  static bool openshopcharacter;  // the page shown: characters (true) or boards

  GameObject* playeritem = nullptr;           // board previews
  GameObject* playeritemCharacter = nullptr;  // character previews
  Label* cost = nullptr;                      // price, "SELECT" or "SELECTED"; the buy button acts on it
  GameObject* tranformlist = nullptr;         // board icons
  GameObject* tranformlistcharacter = nullptr;  // character icons
  std::vector<Image*> img;                    // filled when the panel starts
  std::vector<Image*> imgcharacter;
  std::vector<GameObject*> item;
  std::vector<GameObject*> itemcharacter;
  GameObject* Objectcheck = nullptr;          // the centre marker
  Label* cointxt = nullptr;
  Label* keytxt = nullptr;
  GameObject* bettent = nullptr;              // the current icon (centred or tapped); none until one is
  GameObject* panebuycharacter = nullptr;     // the strips' content panels
  GameObject* panebuyvan = nullptr;
  GameObject* characterselecshow = nullptr;   // the pages' preview areas
  GameObject* charactershowvan = nullptr;
  ScrollView* panebuyall = nullptr;           // the scroll view whose content is the page's strip

  static constexpr float kCentreDistance = 0.2f;  // an icon nearer the marker than this is centred
  static constexpr float kCentredScale = 1.5f;

  void OnStart() override;

  void CheckiteminTheList();              // the centring pass of the page shown
  void ClicBuyvan();                      // the buy / select button
  void BTNbuyvan();                       // the boards page
  void BTNbuyCharacter();                 // the characters page
  void GetCharacTerOnClic(GameObject* namecharacter);  // a tapped character icon: the current item, its label and preview
  void showcointext();
  void Showiteminplayer(std::string_view nameitem);  // only the board preview of that name
  void GetCost(std::string_view nameitem);           // the board label rule
  void ShowCharacter(std::string_view name);
  void showCostCharacter(std::string_view name);

 private:
  void Centre(const std::vector<Image*>& icons, bool characters);
  void ShowLabelFor(std::string_view name, bool characters);
};

// On every icon: spins its child "item" about z while it is the centred one, 4 degrees a frame
// on the boards page and 1.5 on the characters page.
class rotaychilditem : public Component {
 public:
  GameObject* child = nullptr;  // found when the icon starts
  bool istrue = false;

  static constexpr float kBoardDegrees = 4.0f;
  static constexpr float kCharacterDegrees = 1.5f;

  void OnStart() override;
  void OnFrame() override;
};

// On the boards tab: each time it is shown, the shop opens on its boards page.
class Boards : public Component {
 public:
  Canvatbuyshop* BoardsScript = nullptr;

  void OnEnable() override;
};

// The character-select index ("Player") of a shop character name, -1 for other names; and
// the other way round ("" out of range). One table serves the shop and the select screen.
int CharacterIndex(std::string_view name);
std::string_view CharacterName(int index);

}  // namespace lr
