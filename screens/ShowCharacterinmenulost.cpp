/*
 * Shows one model out of a set, matched by name to the profile's selected character, and hides
 * them all when the object is disabled.
 */
#include "screens/ShowCharacterinmenulost.h"

#include <string>

#include "economy/managerdata.h"

namespace lr {

void ShowCharacterinmenulost::OnStart() {
  // Cleared first, so a repeated start does not list a model twice.
  Allplayer.clear();
  if (allplayer)
    for (int i = 0; i < allplayer->childCount(); ++i) Allplayer.push_back(allplayer->child(i));
  ShowChosen();
}

void ShowCharacterinmenulost::OnEnable() {
  if (!Allplayer.empty()) ShowChosen();  // before the start the models are not gathered yet
}

void ShowCharacterinmenulost::OnDisable() {
  for (GameObject* model : Allplayer)
    if (model) model->SetActive(false);
}

void ShowCharacterinmenulost::ShowChosen() {
  const managerdata* profile = managerdata::manager.get();
  const std::string chosen = profile ? profile->Getnowcharacter() : std::string();
  // Each model is set, so the one shown before goes off.
  for (GameObject* model : Allplayer)
    if (model) model->SetActive(model->name() == chosen);
}

}  // namespace lr
