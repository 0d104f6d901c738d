#include "economy/Canvatbuyshop.h"

#include <charconv>
#include <string>

#include "economy/managerdata.h"
#include "platform/math.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace lr {

bool Canvatbuyshop::openshopcharacter = true;

namespace {

// The shop's goods: the price texts are shown and charged as they stand.
struct Look {
  const char* name;
  bool character;
  const char* price;
  int (managerdata::*owned)() const;
  void (managerdata::*own)(int);
};
constexpr Look kLooks[] = {
    {"nvchinh", true, "95000", &managerdata::GetCharacternvchinh, &managerdata::SetCharacternvchinh},
    {"nvgirl", true, "75000", &managerdata::GetCharacternvgirl, &managerdata::SetCharacternvgirl},
    {"nvgau", true, "66000", &managerdata::GetCharacternvGau, &managerdata::SetCharacternvGau},
    {"vancamap", false, "99000", &managerdata::Getvancamap, &managerdata::Savevancamap},
    {"vanchinh", false, "55000", &managerdata::Getvanchinh, &managerdata::Savevanchinh},
    {"vantron", false, "47000", &managerdata::Getvantron, &managerdata::Savevantron},
};

const Look* FindLook(std::string_view name) {
  for (const Look& look : kLooks)
    if (name == look.name) return &look;
  return nullptr;
}

// The character-select screen's order: the first-launch character first, so a profile that
// never chose there follows the shop's own first choice.
constexpr const char* kCharacterOrder[] = {"nvgirl", "nvchinh", "nvgau"};

constexpr const char* kSelect = "SELECT";
constexpr const char* kSelected = "SELECTED";

void SetText(Label* label, std::string text) {
  if (label) label->text = std::move(text);
}

managerdata* Profile() { return managerdata::manager.get(); }

// The icons under a strip, in child order, skipping "m".
void Gather(GameObject* list, std::vector<Image*>& out) {
  out.clear();
  if (!list) return;
  for (int i = 0; i < list->childCount(); ++i) {
    GameObject* icon = list->child(i);
    if (icon->name() == "m") continue;
    if (Image* image = icon->GetComponent<Image>()) out.push_back(image);
  }
}

void Gather(GameObject* parent, std::vector<GameObject*>& out) {
  out.clear();
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->child(i));
}

void ShowOnly(const std::vector<GameObject*>& previews, std::string_view name) {
  for (GameObject* preview : previews) Show(preview, preview->name() == name);
}

}  // namespace

int CharacterIndex(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kCharacterOrder)); ++i)
    if (name == kCharacterOrder[i]) return i;
  return -1;
}

std::string_view CharacterName(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kCharacterOrder))) return {};
  return kCharacterOrder[index];
}

// ==== Canvatbuyshop ============================================================================

void Canvatbuyshop::OnStart() {
  openshopcharacter = true;
  Gather(tranformlist, img);
  Gather(playeritem, item);
  Gather(tranformlistcharacter, imgcharacter);
  Gather(playeritemCharacter, itemcharacter);
  showcointext();
  BTNbuyvan();
  // The strip is laid out by now: the icon at rest under the marker is the current item.
  CheckiteminTheList();
}

void Canvatbuyshop::CheckiteminTheList() {
  if (openshopcharacter)
    Centre(imgcharacter, true);
  else
    Centre(img, false);
}

void Canvatbuyshop::Centre(const std::vector<Image*>& icons, bool characters) {
  if (!Objectcheck) return;
  const Vec3 marker = Objectcheck->transform().position();
  for (Image* icon : icons) {
    GameObject& object = icon->gameObject();
    rotaychilditem* spin = object.GetComponent<rotaychilditem>();
    if (Distance(marker, object.transform().position()) >= kCentreDistance) {
      if (spin) spin->istrue = false;
      object.transform().SetLocalScale(Vec3(1.0f));
      continue;
    }
    bettent = &object;
    if (spin) spin->istrue = true;
    object.transform().SetLocalScale(Vec3(kCentredScale));
    if (characters) {
      ShowCharacter(object.name());
      showCostCharacter(object.name());
    } else {
      Showiteminplayer(object.name());
      GetCost(object.name());
    }
  }
}

void Canvatbuyshop::ClicBuyvan() {
  managerdata* profile = Profile();
  if (!cost || !bettent || !profile) return;
  const std::string label = cost->text;
  if (label == kSelected) return;
  const std::string name = bettent->name();
  const auto select = [&] {
    if (!openshopcharacter) {
      profile->Savevanuser(name);
      return;
    }
    profile->Setnowcharacter(name);
    // The character-select screen's index follows, so every screen shows the one choice.
    if (const int index = CharacterIndex(name); index >= 0)
      if (KeyValueStore* store = services().store) store->SetInt("Player", index);
  };
  if (label == kSelect) {
    profile->Together(select);
    SetText(cost, kSelected);
    showcointext();
    return;
  }
  int price = 0;
  const char* end = label.data() + label.size();
  const auto [stop, error] = std::from_chars(label.data(), end, price);
  // Words that are not a price, or a negative one, buy nothing.
  if (error != std::errc() || stop != end || price < 0) return;
  if (profile->Getcoin() < price) {
    showcointext();
    return;
  }
  const Look* look = FindLook(name);
  if (!look) return;  // nothing of ours to own: nothing to pay for
  const bool stored = profile->Together([&] {
    select();
    profile->savecoin(-price);
    (profile->*look->own)(1);
  });
  if (stored) SetText(cost, kSelected);
  showcointext();
}

void Canvatbuyshop::BTNbuyvan() {
  openshopcharacter = false;
  if (panebuyall) panebuyall->content = panebuyvan;
  Show(panebuycharacter, false);
  Show(panebuyvan, true);
  Show(characterselecshow, false);
  Show(charactershowvan, true);
}

void Canvatbuyshop::BTNbuyCharacter() {
  openshopcharacter = true;
  if (panebuyall) panebuyall->content = panebuycharacter;
  Show(panebuycharacter, true);
  Show(characterselecshow, true);
  Show(charactershowvan, false);
  Show(panebuyvan, false);
}

void Canvatbuyshop::GetCharacTerOnClic(GameObject* namecharacter) {
  if (!namecharacter) return;
  // The button acts on the item whose price it shows: left on the centred icon, it would
  // charge the tapped one's price for the centred one.
  bettent = namecharacter;
  showCostCharacter(namecharacter->name());
  ShowCharacter(namecharacter->name());
}

void Canvatbuyshop::showcointext() {
  const managerdata* profile = Profile();
  SetText(cointxt, std::to_string(profile ? profile->Getcoin() : 0));
  SetText(keytxt, std::to_string(profile ? profile->getkey() : 0));
}

void Canvatbuyshop::Showiteminplayer(std::string_view nameitem) { ShowOnly(item, nameitem); }
void Canvatbuyshop::ShowCharacter(std::string_view name) { ShowOnly(itemcharacter, name); }
void Canvatbuyshop::GetCost(std::string_view nameitem) { ShowLabelFor(nameitem, false); }
void Canvatbuyshop::showCostCharacter(std::string_view name) { ShowLabelFor(name, true); }

void Canvatbuyshop::ShowLabelFor(std::string_view name, bool characters) {
  const Look* look = FindLook(name);
  const managerdata* profile = Profile();
  if (!look || look->character != characters || !profile) return;
  if ((profile->*look->owned)() == 0) {
    SetText(cost, look->price);
    return;
  }
  const std::string selected = characters ? profile->Getnowcharacter() : profile->Getvanuser();
  SetText(cost, name == selected ? kSelected : kSelect);
}

// ==== rotaychilditem, Boards =====================================================================

// `istrue` starts false; a strip shown for the first time is centred before its icons start,
// so starting leaves what the shop set.
void rotaychilditem::OnStart() { child = gameObject().FindChild("item"); }

void rotaychilditem::OnFrame() {
  if (!istrue || !child) return;
  const float degrees = Canvatbuyshop::openshopcharacter ? kCharacterDegrees : kBoardDegrees;
  child->transform().Rotate({0.0f, 0.0f, degrees});
}

void Boards::OnEnable() {
  if (BoardsScript) BoardsScript->BTNbuyvan();
}

}  // namespace lr
