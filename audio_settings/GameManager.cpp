/*
 * Applies the scene's stored choices and the changes the player makes to them. On creation the
 * manager shows the stored character and applies the stored language; later language changes go
 * through the same Apply methods and are then saved. An environment choice is only recorded, with
 * Go raised, and the Enviorment component picks it up in its own frame.
 */
#include "audio_settings/GameManager.h"

#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace lr {

void GameManager::OnCreate() {
  if (!instance) instance = this;
  Select_Player();
  Laguage_Checker();
}

void GameManager::OnStart() { isPause = false; }

void GameManager::Select_Player() {
  // Without a store the first character is used. This only activates the chosen model; it does not
  // hide the others.
  CurrentPlayer = services().store ? services().store->GetInt("Player") : 0;
  if (GameObject* model = currentPlayer()) model->SetActive(true);
}

void GameManager::SelectEnviorment(const std::vector<GameObject*>& objects, int index) {
  // An empty list makes no choice at all: CurrentEnviorment and Go keep their values.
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

// ==== Language ================================================================================

void Language::Select_English_Language() {
  if (Laguage) Laguage->text = English;
}

void Language::Select_Arabic_Language() {
  if (Laguage) Laguage->text = Arabic;
}

void GameManager::Laguage_Checker() {
  const KeyValueStore* store = services().store;
  // Only 0, or having no store, means English. The Apply methods are called rather than the Select
  // ones, so loading the language does not write it back.
  if (!store || store->GetInt("Language") == 0)
    ApplyEnglish();
  else
    ApplyArabic();
}

void GameManager::Select_English() {
  ApplyEnglish();
  if (KeyValueStore* store = services().store) store->SetInt("Language", 0);
}

void GameManager::Select_Arabic() {
  ApplyArabic();
  if (KeyValueStore* store = services().store) store->SetInt("Language", 1);
}

void GameManager::ApplyEnglish() {
  SetButtonPictures(English);
  SetMirrored(false);
  for (Language& label : Laguage) {
    label.Select_English_Language();
    // English is refreshed at once, while Arabic text waits for the shaper's next frame.
    if (label.Laguage) label.Laguage->Refresh();
  }
}

// The shaper hands the new text to its label at its next frame.
void GameManager::ApplyArabic() {
  SetButtonPictures(Arabic);
  SetMirrored(true);
  for (Language& label : Laguage) label.Select_Arabic_Language();
}

void GameManager::SetMirrored(bool mirrored) {
  // Before the interface is built there is nothing to turn: its first language change does.
  if (mirrored == mirrored_ || Mirrored.empty()) return;
  // MirrorLayout undoes itself when run twice, so this flag must match the layout's real state.
  // Two objects in Mirrored must not be nested in one another, or the inner one would be turned
  // twice and end up unmirrored.
  mirrored_ = mirrored;
  for (GameObject* root : Mirrored)
    if (root) MirrorLayout(*root);
}

void MirrorLayout(GameObject& root) {
  if (Widget* w = root.GetComponent<Widget>()) {
    // Copied first because the new left anchor comes from the old right one. Anchors 0 to 0.25
    // with an offset of 20 become 0.75 to 1 with an offset of -20.
    const Vec2 min = w->anchorMin, max = w->anchorMax, pivot = w->pivot, at = w->anchoredPosition;
    w->anchorMin = Vec2(1.0f - max.x, min.y);
    w->anchorMax = Vec2(1.0f - min.x, max.y);
    w->pivot = Vec2(1.0f - pivot.x, pivot.y);
    w->anchoredPosition = Vec2(-at.x, at.y);
  }
  if (Label* label = root.GetComponent<Label>()) {
    if (label->alignment == LabelAlign::Left)
      label->alignment = LabelAlign::Right;
    else if (label->alignment == LabelAlign::Right)
      label->alignment = LabelAlign::Left;
  }
  if (Slider* slider = root.GetComponent<Slider>()) {
    if (slider->direction == SliderDirection::LeftToRight)
      slider->direction = SliderDirection::RightToLeft;
    else if (slider->direction == SliderDirection::RightToLeft)
      slider->direction = SliderDirection::LeftToRight;
  }
  for (int i = 0; i < root.childCount(); ++i)
    if (GameObject* child = root.child(i)) MirrorLayout(*child);
}

void GameManager::SetButtonPictures(const std::vector<Picture>& pictures) {
  // Stops at the shorter list, so a button without a picture for this language keeps the one it
  // has.
  for (std::size_t i = 0; i < Buttons.size() && i < pictures.size(); ++i)
    if (Buttons[i]) Buttons[i]->picture = pictures[i];
}

// A stored index outside the lists (a profile from a build with more characters, a damaged
// key) falls back to the first character rather than to nothing.
GameObject* GameManager::At(const std::vector<GameObject*>& list) const {
  if (list.empty()) return nullptr;
  // With three characters, a stored 5 or -1 gives entry 0. The same index serves Players, LookAt
  // and Neck, so these lists must keep the same order.
  const bool inside = CurrentPlayer >= 0 && CurrentPlayer < static_cast<int>(list.size());
  return list[inside ? CurrentPlayer : 0];
}

void Enviorment::OnStart() {
  for (std::size_t i = 0; i < 3 && i < Enviorments.size(); ++i)
    if (Enviorments[i]) Enviorments[i]->SetActive(false);
}

void Enviorment::OnFrame() {
  const GameManager* manager = GameManager::instance.get();
  // Nothing is shown until a choice has been made; from then on the chosen object is activated
  // again every frame.
  if (!manager || !manager->Go) return;
  const int index = manager->CurrentEnviorment;
  if (index >= 0 && index < static_cast<int>(Enviorments.size()) && Enviorments[index])
    Enviorments[index]->SetActive(true);
}

void DonDestroi::OnCreate() { world().KeepAcrossLoads(gameObject()); }

}  // namespace lr
