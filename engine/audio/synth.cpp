// The synth: tones, sweeps, noise, chimes and note sequences, as mono PCM.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/audio.h"

namespace lr {
namespace {

// Wave counts its phase in turns, so this factor turns cycles into radians.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Rounds to the nearest whole sample, and a negative length gives none: 0.25 s at 44100 Hz is
// 11025 samples.
std::size_t SamplesFor(float seconds, int rate) {
  return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(rate)));
}

// The envelope's level at `t` seconds of a sound `duration` long. Phases longer than the
// sound are shortened in proportion so that it still rises, falls and ends at silence.
float EnvelopeLevel(const Envelope& e, float t, float duration) {
  float attack = std::max(0.0f, e.attack);
  float decay = std::max(0.0f, e.decay);
  float release = std::max(0.0f, e.release);
  const float sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  const float phases = attack + decay + release;
  // For example, attack 0.1, decay 0.1 and release 0.2 in a sound of 0.2 s give k = 0.5, so the
  // phases become 0.05, 0.05 and 0.1.
  if (phases > duration && phases > 0.0f) {
    const float k = duration / phases;
    attack *= k;
    decay *= k;
    release *= k;
  }
  // A phase of zero length is never divided by: its comparison is already false when its turn
  // comes.
  auto before = [&](float at) {  // attack, decay and sustain, without the release
    if (at < attack) return at / attack;
    if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
    return sustain;
  };
  // The release falls from whatever level was reached at its start, not from the sustain level as
  // such, so there is no jump where it begins.
  const float releaseStart = duration - release;
  if (t < releaseStart) return before(t);
  return release > 0.0f ? before(releaseStart) * std::max(0.0f, duration - t) / release : 0.0f;
}

// A small, seeded noise source, so the same burst makes the same clip.
struct NoiseSource {
  std::uint32_t state;
  // A zero state would stay zero through every shift and xor in Next, so seed 0 is swapped for a
  // fixed non-zero one.
  explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  // One xorshift step. The 32-bit state divided by 2^31 lies in 0..2, and taking 1 away centres it
  // on zero.
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Expects `phase` in turns, from 0 to 1. Sine starts at 0, square and triangle at their top, saw
// at its bottom. Noise ignores the phase and draws the next value from `noise`, so its result
// depends on how many samples were taken before.
float Wave(Waveform waveform, float phase, NoiseSource& noise) {
  switch (waveform) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Waveform::Saw: return 2.0f * phase - 1.0f;
    case Waveform::Noise: return noise.Next();
  }
  return 0.0f;
}

// An even glide in pitch from `from` to `to` over `duration`.
float Glide(float from, float to, float t, float duration) {
  // An end of zero or less means no glide: the start value is held throughout. The ratio below
  // also needs a start above zero.
  if (to <= 0.0f || from <= 0.0f || duration <= 0.0f) return from;
  // Equal times cover equal ratios, as the ear hears pitch: from 220 to 880 the halfway value is
  // 440, not 550.
  return from * std::pow(to / from, std::clamp(t / duration, 0.0f, 1.0f));
}

}  // namespace

AudioClip SynthTone(const ToneSpec& tone, int sampleRate) {
  sampleRate = std::max(1, sampleRate);
  const std::size_t count = SamplesFor(tone.duration, sampleRate);
  std::vector<float> out(count);
  NoiseSource noise(1);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  float phase = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    float frequency = Glide(tone.frequency, tone.endFrequency, t, tone.duration);
    // The depth is in semitones: a depth of 1 multiplies the frequency by about 1.059 at the top
    // of the swing and divides it by as much at the bottom.
    if (tone.vibratoRate > 0.0f && tone.vibratoDepth != 0.0f)
      frequency *= std::exp2(tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12.0f);
    out[i] = Wave(tone.waveform, phase, noise) * tone.volume * EnvelopeLevel(tone.envelope, t, tone.duration);
    // The phase is summed sample by sample instead of computed from `t`, so a glide or vibrato
    // changes the speed of the wave without a break in it.
    phase += frequency * dt;
    // Only the fraction of a turn is kept: Wave's shapes need it within one cycle, and a growing
    // float would lose precision in long tones.
    phase -= std::floor(phase);
  }
  return AudioClip(std::move(out), sampleRate);
}

// Envelope and vibrato stay at ToneSpec's defaults.
AudioClip SynthSweep(float fromHz, float toHz, float seconds, Waveform waveform, float volume, int sampleRate) {
  ToneSpec tone;
  tone.frequency = fromHz;
  tone.endFrequency = toHz;
  tone.duration = seconds;
  tone.waveform = waveform;
  tone.volume = volume;
  return SynthTone(tone, sampleRate);
}

// Works in two passes, because the gain depends on the loudest filtered sample, known only once
// all are made. The same seed and settings give the same clip.
AudioClip SynthNoise(const NoiseBurst& burst, int sampleRate) {
  sampleRate = std::max(1, sampleRate);
  const std::size_t count = SamplesFor(burst.duration, sampleRate);
  std::vector<float> out(count);
  NoiseSource noise(burst.seed);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  float low = 0.0f;
  float peak = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    const float cutoff = Glide(burst.cutoff, burst.endCutoff, t, burst.duration);
    // The share of the way `low` moves towards each new noise value. A cut-off of 1000 Hz at 44100
    // Hz gives about 0.13. A cut-off of 0 gives 0, so the clip stays silent and the zero peak
    // below must not be divided by.
    const float alpha = 1.0f - std::exp(-kTwoPi * cutoff * dt);  // one-pole low-pass
    low += alpha * (noise.Next() - low);
    out[i] = low;
    peak = std::max(peak, std::abs(low));
  }
  // Filtering takes level away, the more the lower the cut-off: bring it back to full scale.
  const float gain = peak > 0.0f ? burst.volume / peak : 0.0f;
  // The envelope comes after the peak was measured, so the gain rests on the bare noise and the
  // shaped clip may peak below the volume.
  for (std::size_t i = 0; i < count; ++i)
    out[i] *= gain * EnvelopeLevel(burst.envelope, static_cast<float>(i) * dt, burst.duration);
  return AudioClip(std::move(out), sampleRate);
}

AudioClip SynthChime(float frequency, float seconds, float volume, int sampleRate) {
  sampleRate = std::max(1, sampleRate);
  // A bell's partials: not quite harmonic, the higher ones dying sooner.
  struct Partial {
    // `ratio` multiplies the base frequency. `decay` is relative to the clip's length: at 3 a
    // partial ends at e^-3, about 5 % of its level, whatever the duration.
    float ratio, level, decay;
  };
  constexpr Partial kPartials[] = {{1.0f, 1.0f, 3.0f}, {2.0f, 0.5f, 4.5f}, {3.01f, 0.3f, 6.0f},
                                   {4.2f, 0.2f, 8.0f}, {5.43f, 0.12f, 10.0f}};
  const std::size_t count = SamplesFor(seconds, sampleRate);
  std::vector<float> out(count);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  // The rise takes 3 ms, or a tenth of clips under 30 ms: one of 20 ms rises in 2 ms.
  const float attack = std::min(0.003f, seconds * 0.1f);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    float s = 0.0f;
    for (const Partial& p : kPartials)
      s += p.level * std::exp(-p.decay * t / std::max(seconds, 1e-3f)) * std::sin(kTwoPi * frequency * p.ratio * t);
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    // Fades over the last hundredth of the clip, but at least one sample: the final 20 ms of a 2 s
    // chime.
    const float end = std::min(1.0f, (seconds - t) / std::max(dt, 0.01f * seconds));  // no click at the end
    out[i] = s * rise * end;
  }
  // The partials' levels add up to 2.12, so the raw sum can pass 1; the volume is applied only
  // here.
  return NormalizeClip(AudioClip(std::move(out), sampleRate), volume);
}

AudioClip SynthNotes(const std::vector<Note>& notes, const ToneSpec& voice, float totalSeconds, int sampleRate) {
  std::vector<MixPart> parts;
  // A silent part of the full length at the wanted rate comes first, so the mix has a part to work
  // from even when every note is a rest.
  parts.push_back(MixPart{AudioClip(std::vector<float>(SamplesFor(totalSeconds, sampleRate)), sampleRate), 0.0f, 0.0f});
  for (const Note& n : notes) {
    if (n.frequency <= 0.0f || n.duration <= 0.0f) continue;  // a rest
    ToneSpec tone = voice;
    // The voice's glide is carried over as a ratio: a voice from 440 to 880 makes a note at 220
    // end at 440. Without a glide the ratio is 0, and so is the note's end frequency, which Glide
    // reads as holding the pitch.
    const float ratio = voice.endFrequency > 0.0f && voice.frequency > 0.0f ? voice.endFrequency / voice.frequency : 0.0f;
    tone.frequency = n.frequency;
    tone.endFrequency = n.frequency * ratio;
    tone.duration = n.duration;
    tone.volume = voice.volume * n.volume;
    parts.push_back(MixPart{SynthTone(tone, sampleRate), n.start, 1.0f});
  }
  return MixClips(parts, totalSeconds);
}

float NoteFrequency(int semitonesFromA4) { return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f); }

// Reads a letter in either case, an optional # or b, then an octave that may be negative. Anything
// else gives 0, which SynthNotes treats as a rest.
float NoteFrequency(std::string_view name) {
  constexpr int kFromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty()) return 0.0f;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = kFromC[letter - 'A'];
  std::size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  if (i >= name.size()) return 0.0f;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= name.size()) return 0.0f;
  int octave = 0;
  for (; i < name.size(); ++i) {
    // The octave is checked before it is multiplied, so it cannot pass 109 and a long run of
    // digits cannot overflow.
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || octave > 10) return 0.0f;
    octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  // Octaves start at C, and A is 9 semitones above it. "A4" gives 0 and so 440 Hz; "C#5" gives 12
  // + 1 - 9 = 4, about 554 Hz.
  return NoteFrequency((octave - 4) * 12 + semitone - 9);
}

}  // namespace lr
