/*
 * Plays the game's music and effects through audio sources on named child objects. OnStart finds
 * those children and must run before the play methods have anything to play. Most effects pass two
 * switches, the profile's setting and effectsOn, while the music follows the profile's setting
 * alone. A child or source that is missing makes its sound silent rather than an error.
 */
#include "audio_settings/Soundmanager.h"

#include "economy/managerdata.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "platform/store.h"

namespace lr {

void Soundmanager::OnStart() {
  soundmanager = this;
  GameObject& self = gameObject();
  // These strings must match the scene's child names exactly, unusual spellings included.
  backgrod = self.FindChild("backgroud");
  police = self.FindChild("police");
  slide = self.FindChild("slide");
  coin = self.FindChild("coin");
  rung = self.FindChild("rung");
  Getitem = self.FindChild("Getitem");
  UIclick = self.FindChild("Uiclick");
  PlayAgian = self.FindChild("PlayAgian");
  newhighscore = self.FindChild("newhighscore");
  const KeyValueStore* store = services().store;
  // A stored 0 means effects are on, the reverse of the profile's setting, where 1 means on.
  effectsOn = !store || store->GetInt("Sound") == 0;
  if (AudioSource* music = SourceOf(backgrod)) music->Pause();
}

bool Soundmanager::soundOn() {
  const managerdata* profile = managerdata::manager.get();
  // Without a profile the sound counts as off.
  return profile && profile->getsetting() == 1;
}

AudioSource* Soundmanager::SourceOf(const Ref<GameObject>& object) {
  return object ? object->GetComponent<AudioSource>() : nullptr;
}

void Soundmanager::PlayIfOn(const Ref<GameObject>& object) const {
  if (!soundOn()) return;
  if (AudioSource* source = SourceOf(object)) source->Play();
}

void Soundmanager::PlayEffect(const Ref<GameObject>& object) const {
  if (effectsOn) PlayIfOn(object);
}

void Soundmanager::SetEffectsOn(bool on) {
  effectsOn = on;
  if (on) return;
  // Effects already playing are cut off at once. The music is left out of the list, so it plays
  // on.
  for (const Ref<GameObject>* effect : {&police, &slide, &coin, &rung, &Getitem, &UIclick, &PlayAgian, &newhighscore})
    if (AudioSource* source = SourceOf(*effect)) source->Stop();
}

void Soundmanager::PlayBackgroudSound() {
  const managerdata* profile = managerdata::manager.get();
  if (!profile) return;
  AudioSource* music = SourceOf(backgrod);
  if (!music) return;
  // Any value other than 0 or 1 leaves the music as it is.
  const int setting = profile->getsetting();
  if (setting == 1)
    music->Play();
  else if (setting == 0)
    music->Pause();
}

// Holds the music and the siren only; Continued then starts the music again but not the siren.
void Soundmanager::Pause() {
  if (AudioSource* music = SourceOf(backgrod)) music->Pause();
  if (AudioSource* siren = SourceOf(police)) siren->Pause();
}

void Soundmanager::Continued() { PlayIfOn(backgrod); }
void Soundmanager::PlayPoliceSound() { PlayEffect(police); }
void Soundmanager::PlaySwipe() { PlayEffect(slide); }
void Soundmanager::Playruang() { PlayEffect(rung); }
void Soundmanager::Getitemplay() { PlayEffect(Getitem); }
void Soundmanager::PlayAgain() { PlayEffect(PlayAgian); }
void Soundmanager::PlaynewHighscore() { PlayEffect(newhighscore); }
void Soundmanager::OpenSoundClic() { PlayEffect(UIclick); }

void Soundmanager::PlayOnCoin() {
  // Checks effectsOn alone, without the profile's setting that PlayEffect also asks for.
  if (!effectsOn) return;
  if (AudioSource* source = SourceOf(coin)) source->Play();
}

void Soundmanager::PlayCoinSound() {
  if (!soundOn()) return;
  pitchsound += 0.01f;
  if (pitchsound >= 1.3f) pitchsound = 0.75f;
}

}  // namespace lr
