#pragma once
// The game's music and sound effects: one audio source on each named child, one play
// operation per event. Every operation but Pause and PlayOnCoin obeys the profile's sound
// switch ("setting" 1 plays); every effect (all but the music) also obeys the settings'
// effects button ("Sound" 0 plays, kept in `effectsOn`).

#include "platform/object.h"

namespace lr {

class AudioSource;

class Soundmanager : public Component {
 public:
  inline static Ref<Soundmanager> soundmanager;
  inline static float pitchsound = 0.75f;  // pitch of the next coin; kept for the whole process

  // The child objects carrying each source, found by name when the manager starts; a child
  // destroyed later reads as empty.
  Ref<GameObject> backgrod;            // "backgroud": music
  Ref<GameObject> police;              // "police"
  Ref<GameObject> slide;               // "slide": lane change, jump, roll
  Ref<GameObject> coin;                // "coin"
  Ref<GameObject> rung;                // "rung": camera shake
  Ref<GameObject> Getitem;             // "Getitem"
  Ref<GameObject> UIclick;             // "Uiclick"
  Ref<GameObject> PlayAgian;           // "PlayAgian"
  Ref<GameObject> newhighscore;        // "newhighscore"

  bool effectsOn = true;               // the effects button: "Sound" is 0 or absent

  void OnStart() override;

  // The effects button pressed: off also silences the effects playing now (the siren).
  void SetEffectsOn(bool on);

  void PlayBackgroudSound();  // music on with the switch, paused without
  void Pause();               // music and police, always
  void Continued();           // music again after the pause panel
  void PlayPoliceSound();
  void PlaySwipe();
  void Playruang();
  void Getitemplay();
  void PlayAgain();
  void PlaynewHighscore();
  void OpenSoundClic();
  void PlayOnCoin();          // regardless of the switch
  void PlayCoinSound();       // steps the coin pitch up, wrapping to 0.75 at 1.3

 private:
  static bool soundOn();
  static AudioSource* SourceOf(const Ref<GameObject>& object);
  void PlayIfOn(const Ref<GameObject>& object) const;
  void PlayEffect(const Ref<GameObject>& object) const;
};

}  // namespace lr
