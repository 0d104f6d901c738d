#pragma once
// The scene's selections: the active character model with its look-at and neck points,
// the paused flag, and which environment is shown; and the interface's language.

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui_picture.h"

namespace lr {

class ArabicShaper;
class Image;

// Mirrors the layout under `root` across its vertical axis: anchors, pivots and offsets, the
// start and end alignment of labels and the fill direction of sliders. Twice is the original.
void MirrorLayout(GameObject& root);

// One translatable label: its text in each language, handed to the label's shaper.
class Language {
 public:
  ArabicShaper* Laguage = nullptr;  // the label's shaper
  std::string English;
  std::string Arabic;

  void Select_English_Language();
  void Select_Arabic_Language();
};

class GameManager : public Component {
 public:
  inline static Ref<GameManager> instance;  // the first manager of the loaded scene

  // Scene data.
  std::vector<GameObject*> Players;  // character models, by the index stored under "Player"
  std::vector<GameObject*> LookAt;   // per character: where the camera looks
  std::vector<GameObject*> Neck;     // per character: where the chaser's hand aims
  std::vector<GameObject*> Enviorment1;
  std::vector<GameObject*> Enviorment2;
  std::vector<GameObject*> Enviorment3;

  // Language (scene data): buttons whose picture depends on the language, with a picture
  // per language in the same order, and every translatable label.
  std::vector<Image*> Buttons;
  std::vector<Picture> English;
  std::vector<Picture> Arabic;
  std::vector<Language> Laguage;
  // Interface parts laid out left to right, mirrored while the language is Arabic (the
  // titles' letters and the like stay out of it).
  std::vector<GameObject*> Mirrored;

  int CurrentPlayer = 0;
  int CurrentEnviorment = 0;
  bool Go = false;       // an environment has been chosen
  bool isPause = false;  // set and cleared by the pause panel

  void OnCreate() override;
  void OnStart() override;

  void Select_Player();         // shows the stored character
  void Enviorment_Select_1();
  void Enviorment_Select_2();
  void Enviorment_Select_3();
  void CharacterScreen();       // the character-select scene, loaded in the background

  void Laguage_Checker();       // applies the stored language ("Language": 0 English, else Arabic)
  void Select_English();        // applies English and stores it
  void Select_Arabic();         // applies Arabic and stores it

  // The active character's model, look-at and neck points; null when the scene has none.
  GameObject* currentPlayer() const { return At(Players); }
  GameObject* currentLookAt() const { return At(LookAt); }
  GameObject* currentNeck() const { return At(Neck); }

 private:
  void SelectEnviorment(const std::vector<GameObject*>& objects, int index);
  void ApplyEnglish();
  void ApplyArabic();
  void SetButtonPictures(const std::vector<Picture>& pictures);
  void SetMirrored(bool mirrored);
  bool mirrored_ = false;  // the `Mirrored` parts are laid out right to left now
  GameObject* At(const std::vector<GameObject*>& list) const;
};

// Shows the environment the manager chose and hides the others.
class Enviorment : public Component {
 public:
  std::vector<GameObject*> Enviorments;  // one per environment

  void OnStart() override;
  void OnFrame() override;
};

// Keeps its object alive across scene loads.
class DonDestroi : public Component {
 public:
  void OnCreate() override;
};

}  // namespace lr
