#pragma once
// The game's nine sounds, synthesised, and the sound manager's child objects that play them.
//
// Clips are made at full level (peak 0.9); the sources' volumes balance them: effects sit at
// about the same loudness, the music below them so swipes and coins are heard over it. Each
// clip is made afresh by its function (a few milliseconds; the music about 40): make one once
// and share it, as the AudioSources do.

#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/world.h"

namespace scenes::sounds {

// ---- Clips --------------------------------------------------------------------------------------
lr::AudioClip MakeMusicLoop();    // "backgroud": 16 s of a cheerful tune in C, 120 beats a minute; its end runs into its start
lr::AudioClip MakeSiren();        // "police": two-tone siren, 1.4 s
lr::AudioClip MakeSwipe();        // "slide": a rising whoosh, 0.25 s
lr::AudioClip MakeCoin();         // "coin": a two-note bell, 0.4 s; also the clip of the coin effect's own
                                  // source, whose pitch the game raises coin after coin
lr::AudioClip MakeRumble();       // "rung": a low shaking rumble, 0.7 s
lr::AudioClip MakeItemJingle();   // "Getitem": a quick rising arpeggio with a bell on top, 0.7 s
lr::AudioClip MakeClick();        // "Uiclick": a short tick, 0.06 s
lr::AudioClip MakeRevive();       // "PlayAgian": a sweep up into a bright chord, 1.1 s
lr::AudioClip MakeFanfare();      // "newhighscore": a brass-like fanfare ending on a held chord, 1.9 s

// ---- The sound manager's sources --------------------------------------------------------------
struct SoundDef {
  std::string_view name;   // the child object's name, as the sound manager looks it up
  lr::AudioClip (*make)();
  float volume;
  bool loop;
};
const std::vector<SoundDef>& GameSounds();  // the nine, music first

struct SoundSources {
  lr::AudioSource* backgroud = nullptr;  // looping; silent until the sound manager plays it
  lr::AudioSource* police = nullptr;
  lr::AudioSource* slide = nullptr;
  lr::AudioSource* coin = nullptr;
  lr::AudioSource* rung = nullptr;
  lr::AudioSource* Getitem = nullptr;
  lr::AudioSource* Uiclick = nullptr;
  lr::AudioSource* PlayAgian = nullptr;
  lr::AudioSource* newhighscore = nullptr;
};

// Adds the nine child objects, named as above, each with its AudioSource at its volume and
// its clip, directly below
// `soundmanager`: the object carrying the Soundmanager component, which finds them by name
// when it starts. Nothing plays on its own (no source plays on awake); only the
// music loops, and the manager pauses it when it starts. The clips are made once for the
// program, in the background (AudioClip::MadeInBackground), at the first call, and shared by
// every later one.
// The first call waits for the clips still being made: the game scene's first load takes
// what is left of their making, not the frames after it (on a core it shares with them, a
// frame would wait out the workers' turns).
SoundSources BuildSoundSources(lr::World& world, lr::GameObject& soundmanager);

// Starts making the clips on their workers, once for the program: called first thing, so
// they are made while the engine starts (the window, the drawing, the profile).
void StartMakingSounds();

}  // namespace scenes::sounds
