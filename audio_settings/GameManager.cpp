#include "audio_settings/GameManager.h"

#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"

namespace lr {

void GameManager::OnCreate() {
  if (!instance) instance = this;
  Select_Player();
}

void GameManager::OnStart() { isPause = false; }

void GameManager::Select_Player() {
  CurrentPlayer = services().store ? services().store->GetInt("Player") : 0;
  if (GameObject* model = currentPlayer()) model->SetActive(true);
}

void GameManager::SelectEnviorment(const std::vector<GameObject*>& objects, int index) {
  if (objects.empty()) return;
  for (GameObject* o : objects)
    if (o) o->SetActive(true);
  CurrentEnviorment = index;
  Go = true;
}

void GameManager::Enviorment_Select_1() { SelectEnviorment(Enviorment1, 0); }
void GameManager::Enviorment_Select_2() { SelectEnviorment(Enviorment2, 1); }
void GameManager::Enviorment_Select_3() { SelectEnviorment(Enviorment3, 2); }

void GameManager::CharacterScreen() { world().LoadSceneInBackground("character"); }

// A stored index outside the lists (a profile from a build with more characters, a damaged
// key) falls back to the first character rather than to nothing.
GameObject* GameManager::At(const std::vector<GameObject*>& list) const {
  if (list.empty()) return nullptr;
  const bool inside = CurrentPlayer >= 0 && CurrentPlayer < static_cast<int>(list.size());
  return list[inside ? CurrentPlayer : 0];
}

void Enviorment::OnStart() {
  for (std::size_t i = 0; i < 3 && i < Enviorments.size(); ++i)
    if (Enviorments[i]) Enviorments[i]->SetActive(false);
}

void Enviorment::OnFrame() {
  const GameManager* manager = GameManager::instance.get();
  if (!manager || !manager->Go) return;
  const int index = manager->CurrentEnviorment;
  if (index >= 0 && index < static_cast<int>(Enviorments.size()) && Enviorments[index])
    Enviorments[index]->SetActive(true);
}

void DonDestroi::OnCreate() { world().KeepAcrossLoads(gameObject()); }

}  // namespace lr
