#pragma once
// Sound: clips synthesised in code, the Audio service that makes them heard, and the
// AudioSource component the game plays them through.
//
// A clip is mono PCM made by the synth helpers below; no sound file is read. A source keeps
// its own state (playing, paused, position, pitch, volume) on the game's real-time clock, so
// it reads back the same whether a sound device is open or not; the Audio service plays it
// on the device when there is one. Sound is not slowed or stopped by the time scale.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace lr {

// ==== Clips ================================================================================

inline constexpr int kSynthRate = 22050;  // samples per second of the synth helpers

// The samples of a clip, shared by its copies.
struct Pcm {
  std::vector<float> samples;  // mono, -1 to 1
  int sampleRate = kSynthRate;
  // The same samples rounded to 16 bits, as a sound device takes them: made with a clip made
  // in the background, on its worker, so that no frame converts them; empty otherwise.
  std::vector<std::int16_t> samples16;
};

class AudioClip {
 public:
  AudioClip() = default;                                               // empty: plays nothing
  explicit AudioClip(std::vector<float> samples, int sampleRate = kSynthRate);

  // Clips made on one worker thread, one after another in this order, so that synthesising a
  // scene's sounds does not hold up its loading: the worker starts at once (when no thread
  // can be had, they are made here and now), and the first read of a clip or of a copy
  // (anything below, playing it included) waits for that clip alone. Each `make` must read
  // and write nothing but its own values. The worker also rounds each clip's samples to the
  // 16 bits a device plays (Pcm::samples16).
  static std::vector<AudioClip> MadeInBackground(std::vector<std::function<AudioClip()>> makes);

  bool empty() const { return !data() || data()->samples.empty(); }
  int sampleRate() const { return data() ? data()->sampleRate : kSynthRate; }
  std::size_t sampleCount() const { return data() ? data()->samples.size() : 0; }
  float length() const;                                                // seconds
  const std::vector<float>& samples() const;
  float Peak() const;                                                  // largest absolute sample
  float Rms() const;                                                   // root mean square level
  const std::shared_ptr<const Pcm>& pcm() const { return data(); }     // the shared samples (engine side)

 private:
  struct Making;  // a clip on its way from the worker
  const std::shared_ptr<const Pcm>& data() const;

  std::shared_ptr<const Pcm> data_;
  std::shared_ptr<Making> making_;  // set on a clip made in the background
};

// ==== Synthesis ============================================================================

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds, sustain as a level 0 to 1. The release ends the
// sound: it takes the last `release` seconds of the duration.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

struct ToneSpec {
  float frequency = 440.0f;    // Hz at the start
  float endFrequency = 0.0f;   // Hz at the end, gliding evenly in pitch; 0 keeps `frequency`
  float duration = 0.2f;       // seconds
  Waveform waveform = Waveform::Sine;
  float volume = 0.5f;         // peak level, 0 to 1
  Envelope envelope;
  float vibratoRate = 0.0f;    // Hz of a pitch wobble (a siren's wail)
  float vibratoDepth = 0.0f;   // semitones each way
};

// White noise through a low-pass filter whose cut-off glides (a whoosh rises, a rumble stays low).
struct NoiseBurst {
  float duration = 0.3f;
  float volume = 0.5f;
  Envelope envelope;
  float cutoff = 4000.0f;      // Hz at the start
  float endCutoff = 0.0f;      // Hz at the end; 0 keeps `cutoff`
  std::uint32_t seed = 1;      // the same seed makes the same noise
};

// One note of a sequence; a frequency of 0 is a rest.
struct Note {
  float frequency = 440.0f;
  float start = 0.0f;          // seconds from the sequence's start
  float duration = 0.2f;
  float volume = 1.0f;         // times the voice's volume
};

AudioClip SynthTone(const ToneSpec& tone, int sampleRate = kSynthRate);         // one tone, swept or steady
AudioClip SynthSweep(float fromHz, float toHz, float seconds, Waveform waveform = Waveform::Sine,
                     float volume = 0.5f, int sampleRate = kSynthRate);         // a glide from one pitch to another
AudioClip SynthNoise(const NoiseBurst& noise, int sampleRate = kSynthRate);      // a filtered noise burst
AudioClip SynthChime(float frequency, float seconds, float volume = 0.5f,
                     int sampleRate = kSynthRate);                              // a bell: ringing partials that fade
AudioClip SynthNotes(const std::vector<Note>& notes, const ToneSpec& voice, float totalSeconds = 0.0f,
                     int sampleRate = kSynthRate);                              // notes in the voice; 0 s: until the last ends
float NoteFrequency(int semitonesFromA4);                                       // equal temperament, A4 = 440 Hz
float NoteFrequency(std::string_view name);                                     // "A4", "C#5", "Bb3"; 0 if unreadable

// ==== Combining clips ======================================================================

struct MixPart {
  AudioClip clip;
  float start = 0.0f;  // seconds
  float gain = 1.0f;
};

AudioClip MixClips(const std::vector<MixPart>& parts, float totalSeconds = 0.0f);  // laid over each other, held within -1..1
AudioClip JoinClips(const std::vector<AudioClip>& clips);                         // one after another
AudioClip RepeatClip(const AudioClip& clip, int times);                           // the clip that many times over
AudioClip ScaleClip(const AudioClip& clip, float gain);                           // louder or softer, held within -1..1
AudioClip NormalizeClip(const AudioClip& clip, float peak = 0.9f);               // loudest sample at `peak`
AudioClip FadeClip(const AudioClip& clip, float fadeInSeconds, float fadeOutSeconds);

// ==== The Audio service (Services::audio) ==================================================

using VoiceId = std::uint32_t;  // a clip playing on the device; 0 is none

// The mixer's two groups: each voice sounds at its own volume times its group's, times the
// master volume. The player's music and effects volumes set the groups.
enum class AudioBus { Effects, Music };
inline constexpr int kAudioBusCount = 2;

struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
};

enum class VoiceState { Stopped, Playing, Paused };

class Audio {
 public:
  virtual ~Audio() = default;

  virtual bool audible() const = 0;                        // a device is open and sounds reach it
  virtual void SetMasterVolume(float volume) = 0;          // 0 to 1, over every voice
  virtual float masterVolume() const = 0;
  virtual void SetBusVolume(AudioBus bus, float volume) = 0;  // 0 to 1, over the group's voices, playing ones too
  virtual float busVolume(AudioBus bus) const = 0;

  // ---- Voices (AudioSource's side; an unknown or 0 id is ignored) ----
  virtual VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings, float offsetSeconds) = 0;  // 0 when silent
  virtual void UpdateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void PauseVoice(VoiceId voice) = 0;
  virtual void ResumeVoice(VoiceId voice) = 0;
  virtual void StopVoice(VoiceId voice) = 0;               // frees it
  virtual VoiceState voiceState(VoiceId voice) const = 0;  // what the device does with it
  virtual std::size_t voiceCount() const = 0;              // voices not yet freed
};

// ==== The AudioSource component ============================================================

// Plays one clip. Found by its object's name: world.Find("coin")->GetComponent<AudioSource>().
// Needs the object shown and the component enabled to play; hiding or disabling it stops it.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClip clip);
  ~AudioSource() override;

  // ---- Clip and settings ----
  void SetClip(AudioClip clip);              // stops what played
  const AudioClip& clip() const { return clip_; }
  void SetVolume(float volume);              // 0 to 1
  float volume() const { return volume_; }
  void SetPitch(float pitch);                // playback rate, 0 or more; 1 plays the clip as made
  float pitch() const { return pitch_; }
  void SetLoop(bool loop);
  bool loop() const { return loop_; }
  void SetBus(AudioBus bus);                 // the mixer group it sounds in (Effects unless set)
  AudioBus bus() const { return bus_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }  // plays whenever enabled: first as its object is created
  bool playOnAwake() const { return playOnAwake_; }

  // ---- Playing ----
  void Play();                               // from the start, also when already playing
  void Pause();                              // holds the position
  void UnPause();                            // goes on from the held position
  void Stop();                               // back to the start
  bool isPlaying() const;                    // false when paused, stopped, or a one-shot clip has ended
  bool isPaused() const { return state_ == State::Paused; }
  float playbackTime() const;                // seconds into the clip

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };
  double now() const;                        // the real-time clock sources run on
  double PlayedSeconds() const;              // since the start of the clip, not wrapped
  void Anchor();                             // restarts the clock from the present position
  void StartVoiceAt(float offsetSeconds);
  void ReleaseVoice();
  void PushSettings();
  Audio* audio() const;

  AudioClip clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  AudioBus bus_ = AudioBus::Effects;
  bool playOnAwake_ = false;
  State state_ = State::Stopped;
  double anchorPosition_ = 0.0;  // seconds into the clip at anchorTime_
  double anchorTime_ = 0.0;
  VoiceId voice_ = 0;
};

}  // namespace lr
