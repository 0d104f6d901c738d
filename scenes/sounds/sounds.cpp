/*
 * Builds the game's sounds from notes, tones and noise, and hangs them on audio sources. A maker
 * function lays out timed notes or parts, mixes them to a fixed length and normalises the result,
 * so gains inside a maker set only the balance between its parts. GameSounds ties each maker to a
 * name, volume and loop flag; MadeSounds runs the makers once in the background; BuildSoundSources
 * turns the clips into child objects. These three steps match entries by index alone, so they must
 * keep one order, with the music first.
 */
#include "scenes/sounds/sounds.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace scenes::sounds {

using lr::AudioClip;
using lr::MixPart;
using lr::Note;
using lr::ToneSpec;
using lr::Waveform;

namespace {

float Pitch(std::string_view name) { return lr::NoteFrequency(name); }

// Leaves frequency, endFrequency and duration untouched. A caller that passes the result to
// SynthTone sets them afterwards; with SynthNotes, each note brings its own pitch and length.
ToneSpec Voice(Waveform waveform, float volume, lr::Envelope envelope, float vibratoRate = 0.0f,
               float vibratoDepth = 0.0f) {
  ToneSpec v;
  v.waveform = waveform;
  v.volume = volume;
  v.envelope = envelope;
  v.vibratoRate = vibratoRate;
  v.vibratoDepth = vibratoDepth;
  return v;
}

// ---- The music ------------------------------------------------------------------------------------
// Eight bars of two seconds: C G Am F C G F G, so the last bar leads back into the first.
// Every note and hit ends inside the 16 s, so nothing rings over the seam of the loop.

constexpr float kBeat = 0.5f;
constexpr float kBar = 4.0f * kBeat;
// 8 bars of 4 beats at 0.5 s make 16 s. The eight is repeated in Progression, Tune and AddDrums,
// so a change of length must reach all of them.
constexpr float kLoopSeconds = 8.0f * kBar;

struct Chord {
  const char* bass;    // root, low
  const char* octave;  // root, an octave up
  const char* fifth;
  // Rising order, lowest note first: Arpeggio picks from it by index 0 to 3.
  std::array<const char*, 4> arpeggio;
};

const std::array<Chord, 8>& Progression() {
  static const Chord c{"C2", "C3", "G2", {"C4", "E4", "G4", "C5"}};
  static const Chord g{"G2", "G3", "D3", {"G3", "B3", "D4", "G4"}};
  static const Chord am{"A2", "A3", "E3", {"A3", "C4", "E4", "A4"}};
  static const Chord f{"F2", "F3", "C3", {"F3", "A3", "C4", "F4"}};
  static const std::array<Chord, 8> bars{c, g, am, f, c, g, f, g};
  return bars;
}

// The tune: note and length in beats, bar after bar ("-" rests).
struct TuneNote {
  const char* pitch;
  float beats;
};

// Each row adds up to four beats, 32 in all. Lead places notes by a running sum, so a row that is
// short or long would shift every later note off its chord and the drums.
const std::vector<TuneNote>& Tune() {
  static const std::vector<TuneNote> tune = {
      {"E5", 1}, {"G5", 1}, {"A5", 0.5f}, {"G5", 0.5f}, {"E5", 1},   // C
      {"D5", 1}, {"D5", 0.5f}, {"E5", 0.5f}, {"D5", 2},              // G
      {"C5", 1}, {"E5", 1}, {"A5", 1}, {"G5", 0.5f}, {"E5", 0.5f},   // Am
      {"F5", 1}, {"E5", 0.5f}, {"D5", 0.5f}, {"C5", 2},              // F
      {"E5", 0.5f}, {"E5", 0.5f}, {"G5", 1}, {"C6", 1}, {"A5", 1},   // C
      {"B5", 1}, {"A5", 0.5f}, {"G5", 0.5f}, {"D5", 2},              // G
      {"A5", 1}, {"G5", 1}, {"F5", 1}, {"E5", 1},                    // F
      {"D5", 1}, {"E5", 0.5f}, {"D5", 0.5f}, {"B4", 1}, {"-", 1},    // G
  };
  return tune;
}

// Eight notes a bar, 0.25 s apart and 0.22 s long, which leaves a small gap between repeated
// pitches. The off-beat ones are softer: in bar index 1, note 3 starts at 2 + 3 * 0.25 = 2.75 s
// with level 0.75.
AudioClip Bass() {
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < Progression().size(); ++bar) {
    const Chord& ch = Progression()[bar];
    const std::array<const char*, 8> line{ch.bass, ch.bass, ch.octave, ch.bass, ch.bass, ch.fifth, ch.octave, ch.bass};
    for (std::size_t i = 0; i < line.size(); ++i)
      notes.push_back({Pitch(line[i]), static_cast<float>(bar) * kBar + static_cast<float>(i) * kBeat * 0.5f, 0.22f,
                       i % 2 ? 0.75f : 1.0f});
  }
  return lr::SynthNotes(notes, Voice(Waveform::Triangle, 0.55f, {0.005f, 0.1f, 0.6f, 0.04f}), kLoopSeconds);
}

// Sixteen notes a bar, 0.125 s apart, running through kOrder twice, with the first of every four
// accented. Step 5 of the first bar takes kOrder[5] = 1, so E4 at 0.625 s with level 0.7.
AudioClip Arpeggio() {
  constexpr std::array<int, 8> kOrder{0, 1, 2, 3, 2, 1, 0, 1};
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < Progression().size(); ++bar)
    for (int step = 0; step < 16; ++step)
      notes.push_back({Pitch(Progression()[bar].arpeggio[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(step % 8)])]),
                       static_cast<float>(bar) * kBar + static_cast<float>(step) * kBeat * 0.25f, 0.11f,
                       step % 4 == 0 ? 1.0f : 0.7f});
  return lr::SynthNotes(notes, Voice(Waveform::Square, 0.07f, {0.003f, 0.06f, 0.3f, 0.04f}), kLoopSeconds);
}

AudioClip Lead() {
  std::vector<Note> notes;
  float at = 0.0f;
  for (const TuneNote& n : Tune()) {
    const float length = n.beats * kBeat;
    // A rest is skipped before its "-" reaches Pitch, but the time below still advances. Sounding
    // for 0.9 of the length separates repeated notes: a one-beat D5 lasts 0.45 s of its 0.5 s.
    if (std::string_view(n.pitch) != "-") notes.push_back({Pitch(n.pitch), at, length * 0.9f, 1.0f});
    at += length;
  }
  return lr::SynthNotes(notes, Voice(Waveform::Triangle, 0.4f, {0.01f, 0.1f, 0.7f, 0.06f}, 5.0f, 0.12f), kLoopSeconds);
}

// Makes each drum clip once and places it many times. Kicks fall on the first and third beats,
// snares on the second and fourth, and hats every 0.25 s, the off-beat ones softer.
void AddDrums(std::vector<MixPart>& parts) {
  ToneSpec kick = Voice(Waveform::Sine, 0.9f, {0.002f, 0.06f, 0.5f, 0.1f});
  kick.frequency = 150.0f;
  kick.endFrequency = 45.0f;
  kick.duration = 0.18f;
  const AudioClip kickClip = lr::SynthTone(kick);
  const AudioClip snare = lr::SynthNoise({0.15f, 0.5f, {0.002f, 0.04f, 0.3f, 0.08f}, 5000.0f, 1800.0f, 3});
  const AudioClip hat = lr::SynthNoise({0.04f, 0.18f, {0.001f, 0.01f, 0.3f, 0.025f}, 12000.0f, 9000.0f, 5});
  for (int bar = 0; bar < 8; ++bar) {
    const float start = static_cast<float>(bar) * kBar;
    parts.push_back({kickClip, start, 1.0f});
    parts.push_back({kickClip, start + 2.0f * kBeat, 1.0f});
    // Every second bar gets a softer extra kick half a beat after the third beat: in bar index 1,
    // at 2 + 1.25 = 3.25 s.
    if (bar % 2 == 1) parts.push_back({kickClip, start + 2.5f * kBeat, 0.7f});
    parts.push_back({snare, start + kBeat, 1.0f});
    parts.push_back({snare, start + 3.0f * kBeat, 1.0f});
    for (int eighth = 0; eighth < 8; ++eighth)
      parts.push_back({hat, start + static_cast<float>(eighth) * kBeat * 0.5f, eighth % 2 ? 0.6f : 1.0f});
  }
}

}  // namespace

AudioClip MakeMusicLoop() {
  std::vector<MixPart> parts{{Bass(), 0.0f, 0.5f}, {Arpeggio(), 0.0f, 0.5f}, {Lead(), 0.0f, 0.5f}};
  AddDrums(parts);
  // Starts at 3 to skip the bass, arpeggio and lead, and scales the drums alone: an off-beat hat
  // goes from 0.6 to 0.21. Another part put before AddDrums needs this index raised.
  for (std::size_t i = 3; i < parts.size(); ++i) parts[i].gain *= 0.35f;
  return lr::NormalizeClip(lr::MixClips(parts, kLoopSeconds));
}

// Four notes of 0.35 s alternate 960 and 770 back to back and fill the 1.4 s exactly. A wavering
// saw and a steady sine play the same notes together.
AudioClip MakeSiren() {
  std::vector<Note> notes;
  for (int i = 0; i < 4; ++i) notes.push_back({i % 2 ? 770.0f : 960.0f, 0.35f * static_cast<float>(i), 0.35f, 1.0f});
  const AudioClip saw = lr::SynthNotes(notes, Voice(Waveform::Saw, 0.5f, {0.02f, 0.05f, 0.9f, 0.03f}, 6.0f, 0.1f), 1.4f);
  const AudioClip sine = lr::SynthNotes(notes, Voice(Waveform::Sine, 0.5f, {0.02f, 0.05f, 0.9f, 0.03f}), 1.4f);
  return lr::NormalizeClip(lr::MixClips({{saw, 0.0f, 0.6f}, {sine, 0.0f, 0.6f}}, 1.4f));
}

AudioClip MakeSwipe() {
  return lr::NormalizeClip(lr::SynthNoise({0.25f, 0.9f, {0.06f, 0.05f, 0.8f, 0.12f}, 500.0f, 6000.0f, 7}));
}

// The second bell enters at 0.07 s, while the first still rings, and its 0.33 s end exactly at the
// clip's 0.4 s.
AudioClip MakeCoin() {
  return lr::NormalizeClip(lr::MixClips({{lr::SynthChime(Pitch("B5"), 0.15f, 0.6f), 0.0f, 1.0f},
                                         {lr::SynthChime(Pitch("E6"), 0.33f, 0.8f), 0.07f, 1.0f}},
                                        0.4f));
}

AudioClip MakeRumble() {
  const AudioClip noise = lr::SynthNoise({0.7f, 0.9f, {0.02f, 0.2f, 0.6f, 0.3f}, 140.0f, 70.0f, 11});
  ToneSpec low = Voice(Waveform::Sine, 0.8f, {0.02f, 0.2f, 0.6f, 0.3f}, 9.0f, 1.5f);
  low.frequency = 48.0f;
  low.endFrequency = 36.0f;
  low.duration = 0.7f;
  return lr::NormalizeClip(lr::MixClips({{noise, 0.0f, 0.6f}, {lr::SynthTone(low), 0.0f, 0.6f}}, 0.7f));
}

// The notes start 0.07 s apart but last 0.12 s, so they overlap. The bell enters at 0.28 s, the
// next step of that spacing, and its 0.42 s reach the end at 0.7 s.
AudioClip MakeItemJingle() {
  std::vector<Note> notes;
  const char* const rising[] = {"C5", "E5", "G5", "C6"};
  for (int i = 0; i < 4; ++i) notes.push_back({Pitch(rising[i]), 0.07f * static_cast<float>(i), 0.12f, 1.0f});
  const AudioClip run = lr::SynthNotes(notes, Voice(Waveform::Square, 0.35f, {0.004f, 0.05f, 0.5f, 0.04f}), 0.7f);
  return lr::NormalizeClip(
      lr::MixClips({{run, 0.0f, 0.8f}, {lr::SynthChime(Pitch("G6"), 0.42f, 0.6f), 0.28f, 0.8f}}, 0.7f));
}

AudioClip MakeClick() {
  ToneSpec tick = Voice(Waveform::Sine, 0.8f, {0.001f, 0.02f, 0.2f, 0.02f});
  tick.frequency = 1800.0f;
  tick.endFrequency = 900.0f;
  tick.duration = 0.06f;
  const AudioClip snap = lr::SynthNoise({0.015f, 0.5f, {0.001f, 0.005f, 0.3f, 0.008f}, 8000.0f, 0.0f, 13});
  return lr::NormalizeClip(lr::MixClips({{lr::SynthTone(tick), 0.0f, 0.8f}, {snap, 0.0f, 0.5f}}, 0.06f));
}

AudioClip MakeRevive() {
  ToneSpec rise = Voice(Waveform::Triangle, 0.7f, {0.05f, 0.1f, 0.8f, 0.1f}, 7.0f, 0.2f);
  rise.frequency = 300.0f;
  rise.endFrequency = 1200.0f;
  rise.duration = 0.5f;
  std::vector<MixPart> parts{{lr::SynthTone(rise), 0.0f, 0.7f}};
  for (const char* note : {"C6", "E6", "G6"}) parts.push_back({lr::SynthChime(Pitch(note), 0.65f, 0.5f), 0.45f, 0.45f});
  return lr::NormalizeClip(lr::MixClips(parts, 1.1f));
}

AudioClip MakeFanfare() {
  const ToneSpec brass = Voice(Waveform::Saw, 0.35f, {0.02f, 0.1f, 0.75f, 0.1f}, 5.5f, 0.12f);
  const std::vector<Note> call = {{Pitch("G4"), 0.0f, 0.14f, 1.0f},  {Pitch("C5"), 0.15f, 0.14f, 1.0f},
                                  {Pitch("E5"), 0.3f, 0.14f, 1.0f},  {Pitch("G5"), 0.45f, 0.3f, 1.0f},
                                  {Pitch("E5"), 0.8f, 0.11f, 0.9f},  {Pitch("G5"), 0.92f, 0.98f, 1.0f}};
  // Starts and ends with the call's last G5, from 0.92 s to 1.9 s, to put harmony under the held
  // note only.
  const std::vector<Note> chord = {{Pitch("C4"), 0.92f, 0.98f, 0.8f}, {Pitch("E4"), 0.92f, 0.98f, 0.7f},
                                   {Pitch("G4"), 0.92f, 0.98f, 0.7f}};
  return lr::NormalizeClip(lr::MixClips(
      {{lr::SynthNotes(call, brass, 1.9f), 0.0f, 0.8f}, {lr::SynthNotes(chord, brass, 1.9f), 0.0f, 0.5f}}, 1.9f));
}

const std::vector<SoundDef>& GameSounds() {
  static const std::vector<SoundDef> sounds = {
      {"backgroud", &MakeMusicLoop, 0.45f, true},  {"police", &MakeSiren, 0.45f, false},
      {"slide", &MakeSwipe, 0.6f, false},          {"coin", &MakeCoin, 0.8f, false},
      {"rung", &MakeRumble, 0.7f, false},          {"Getitem", &MakeItemJingle, 0.6f, false},
      {"Uiclick", &MakeClick, 0.65f, false},       {"PlayAgian", &MakeRevive, 0.68f, false},
      {"newhighscore", &MakeFanfare, 0.65f, false},
  };
  return sounds;
}

namespace {

// The clips of GameSounds, in its order, made once for the program: every load of the game
// scene shares them (their samples never change), so a load after the first synthesises
// nothing and the music, already in the sound device, starts at once. Made on two worker
// threads (the music alone takes longer than the effects together), started before the
// engine (StartMakingSounds) so that they are made beside its start; the game scene's first
// build waits for what is left, so that no frame shares its core with them.
const std::vector<AudioClip>& MadeSounds() {
  // A function-local static, so the lambda runs on the first call only and a simultaneous caller
  // waits for it to finish.
  static const std::vector<AudioClip> clips = [] {
    const std::vector<SoundDef>& defs = GameSounds();
    std::vector<std::function<AudioClip()>> effects;
    for (std::size_t i = 1; i < defs.size(); ++i) effects.push_back(defs[i].make);
    std::vector<AudioClip> made = AudioClip::MadeInBackground({defs.front().make});
    std::vector<AudioClip> rest = AudioClip::MadeInBackground(std::move(effects));
    // The music went in as its own batch; adding the effects after it restores the order of
    // GameSounds, which BuildSoundSources relies on.
    made.insert(made.end(), rest.begin(), rest.end());
    return made;
  }();
  return clips;
}

}  // namespace

SoundSources BuildSoundSources(lr::World& world, lr::GameObject& soundmanager) {
  SoundSources out;
  // Pointers to members, in the order of GameSounds, let the loop fill the struct by index. A new
  // sound needs an entry in both: slots[i] is not bounds-checked, and a swapped pair would put a
  // source under the wrong member.
  lr::AudioSource* SoundSources::*const slots[] = {
      &SoundSources::backgroud, &SoundSources::police,  &SoundSources::slide,
      &SoundSources::coin,      &SoundSources::rung,    &SoundSources::Getitem,
      &SoundSources::Uiclick,   &SoundSources::PlayAgian, &SoundSources::newhighscore};
  const std::vector<SoundDef>& defs = GameSounds();
  const std::vector<AudioClip>& clips = MadeSounds();
  for (const AudioClip& clip : clips) (void)clip.pcm();  // made by now: waits for the rest
  for (std::size_t i = 0; i < defs.size(); ++i) {
    lr::AudioSource& source =
        world.CreateObject(std::string(defs[i].name), &soundmanager).AddComponent<lr::AudioSource>(clips[i]);
    source.SetVolume(defs[i].volume);
    source.SetLoop(defs[i].loop);
    if (i == 0) source.SetBus(lr::AudioBus::Music);  // the music: the music volume; the rest are effects
    out.*slots[i] = &source;
  }
  return out;
}

// Drops the clips without asking for their samples, so it does not wait for them. Without this
// call, BuildSoundSources would start the work itself and wait for all of it.
void StartMakingSounds() { (void)MadeSounds(); }

}  // namespace scenes::sounds
