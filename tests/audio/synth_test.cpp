// The synth and the clip combinators: lengths, levels, pitch and determinism.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/pcm16.h"
#include "platform/audio.h"

namespace lr {
namespace {

// Sign changes in samples [from, to): twice the frequency per second for a plain tone.
int ZeroCrossings(const AudioClip& clip, std::size_t from, std::size_t to) {
  // Zero counts as not negative, so the run -0.1, 0, 0.1 gives one crossing and a stretch of
  // silence gives none.
  int count = 0;
  const auto& s = clip.samples();
  // Each step looks back at s[i - 1], so the scan starts at 1 even when `from` is 0. A `to` past
  // the end is cut to the clip's size.
  for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size()); ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++count;
  return count;
}

// Rounds to the nearest sample; a plain cast would drop one whenever the float product lands just
// under a whole number.
std::size_t Samples(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kSynthRate)); }

TEST(Synth, ClipsHaveTheirLengthAreAudibleAndStayInRange) {
  ToneSpec click;
  click.frequency = 1800.0f;
  click.duration = 0.03f;
  click.waveform = Waveform::Square;
  ToneSpec siren;
  siren.frequency = 700.0f;
  siren.duration = 1.5f;
  siren.waveform = Waveform::Triangle;
  siren.vibratoRate = 1.5f;
  siren.vibratoDepth = 4.0f;
  NoiseBurst whoosh;
  whoosh.duration = 0.35f;
  whoosh.cutoff = 400.0f;
  whoosh.endCutoff = 5000.0f;
  NoiseBurst rumble;
  rumble.duration = 0.8f;
  rumble.cutoff = 120.0f;
  ToneSpec voice;
  voice.waveform = Waveform::Square;
  voice.volume = 0.3f;
  const std::vector<Note> fanfare{{NoteFrequency("C5"), 0.0f, 0.15f},
                                  {NoteFrequency("E5"), 0.15f, 0.15f},
                                  {NoteFrequency("G5"), 0.3f, 0.4f}};
  // Each clip is made inside the loop, under its own trace, so a failure while making it also
  // names the case. The lambdas hold the specs above by reference, which works because the specs
  // outlive the loop.
  struct Case {
    std::string name;
    std::function<AudioClip()> make;
    float seconds;
  };
  // The expected seconds follow from the parts. The notes last until the latest one ends, 0.3 +
  // 0.4 = 0.7, unless a third argument sets the length: 4.0 leaves a silent tail, and 0.2 cuts
  // into the second note, which starts at 0.15. The mix ends with its second part at 0.2 + 0.3 =
  // 0.5, the join adds 0.03 + 0.2, and the repeat is 4 x 0.25.
  const Case cases[] = {
      {"tone", [&] { return SynthTone(click); }, 0.03f},
      {"siren", [&] { return SynthTone(siren); }, 1.5f},
      {"sweep", [] { return SynthSweep(300.0f, 900.0f, 0.4f); }, 0.4f},
      {"whoosh", [&] { return SynthNoise(whoosh); }, 0.35f},
      {"rumble", [&] { return SynthNoise(rumble); }, 0.8f},
      {"chime", [] { return SynthChime(NoteFrequency("E6"), 0.6f); }, 0.6f},
      {"notes", [&] { return SynthNotes(fanfare, voice); }, 0.7f},
      {"music loop", [&] { return SynthNotes(fanfare, voice, 4.0f); }, 4.0f},
      {"notes cut at the end", [&] { return SynthNotes(fanfare, voice, 0.2f); }, 0.2f},
      {"mix", [] { return MixClips({{SynthChime(880.0f, 0.3f), 0.0f}, {SynthChime(1320.0f, 0.3f), 0.2f}}); }, 0.5f},
      {"join", [&] { return JoinClips({SynthTone(click), SynthSweep(200.0f, 400.0f, 0.2f)}); }, 0.23f},
      {"repeat", [] { return RepeatClip(SynthSweep(200.0f, 400.0f, 0.25f), 4); }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClip clip = c.make();
    EXPECT_EQ(clip.sampleRate(), kSynthRate);
    EXPECT_NEAR(static_cast<double>(clip.sampleCount()), static_cast<double>(Samples(c.seconds)), 4.0);  // parts round to whole samples
    EXPECT_NEAR(clip.length(), c.seconds, 2e-4f);
    EXPECT_GT(clip.Peak(), 0.1f);
    // The peak alone would pass on a single stray sample; the RMS asks for sound over the clip as
    // a whole.
    EXPECT_GT(clip.Rms(), 0.01f);
    EXPECT_LE(clip.Peak(), 1.0f);
  }
}

TEST(Synth, ToneSoundsAtItsPitchAndStartsAndEndsAtSilence) {
  ToneSpec a;
  a.duration = 1.0f;
  const AudioClip clip = SynthTone(a);
  // The spec keeps its default pitch, which this pins at 440 Hz: two crossings a cycle over one
  // second give 880. The 3 allows for the clip's two ends.
  EXPECT_NEAR(ZeroCrossings(clip, 0, clip.sampleCount()), 880, 3);
  EXPECT_NEAR(clip.samples().front(), 0.0f, 1e-3f);
  EXPECT_NEAR(clip.samples().back(), 0.0f, 1e-2f);
  EXPECT_NEAR(clip.Peak(), a.volume, 0.02f);
}

TEST(Synth, SweepAndCutOffGlideUpward) {
  const AudioClip sweep = SynthSweep(200.0f, 1600.0f, 1.0f);
  const std::size_t tenth = Samples(0.1f);
  // Pitch is compared over the first and last tenth of a second. For a linear glide those average
  // 270 and 1530 Hz, a ratio of about 5.7, so a factor of 5 holds without asking for the full 8.
  const int low = ZeroCrossings(sweep, 0, tenth);
  const int high = ZeroCrossings(sweep, sweep.sampleCount() - tenth, sweep.sampleCount());
  EXPECT_GT(high, 5 * low);

  NoiseBurst dull;
  dull.cutoff = 150.0f;
  // Copied from `dull`, so the two bursts differ in the cutoff alone. A higher cutoff lets faster
  // changes through, which shows as more sign changes.
  NoiseBurst bright = dull;
  bright.cutoff = 6000.0f;
  const AudioClip d = SynthNoise(dull);
  const AudioClip b = SynthNoise(bright);
  EXPECT_GT(ZeroCrossings(b, 0, b.sampleCount()), 4 * ZeroCrossings(d, 0, d.sampleCount()));
}

TEST(Synth, NoiseIsTheSameForTheSameSeed) {
  NoiseBurst burst;
  const AudioClip a = SynthNoise(burst);
  const AudioClip b = SynthNoise(burst);
  // Only the seed changes. The two calls before it used one spec, so their equality also shows
  // that no generator state carries over from call to call.
  burst.seed = 7;
  const AudioClip c = SynthNoise(burst);
  EXPECT_EQ(a.samples(), b.samples());
  EXPECT_NE(a.samples(), c.samples());
}

TEST(Synth, NoteNamesReadInEqualTemperament) {
  EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.0f);
  // Names are counted in semitones from A4: C5 is 3 above, 440 x 2^(3/12) = 523.251, and Bb3 is 11
  // below. The letter may be lower case, and a minus belongs to the octave, so A-1 is five octaves
  // down, 440 / 32 = 13.75.
  EXPECT_NEAR(NoteFrequency("C5"), 523.251f, 0.01f);
  EXPECT_NEAR(NoteFrequency("c#5"), 554.365f, 0.01f);
  EXPECT_NEAR(NoteFrequency("Bb3"), 233.082f, 0.01f);
  EXPECT_NEAR(NoteFrequency("A-1"), 13.75f, 0.01f);
  // A name that can't be read gives exactly 0, including one with its octave left out or with
  // something after it.
  for (const char* bad : {"", "H2", "C", "C#", "A4x", "A-"}) EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;
}

TEST(Synth, MixingHoldsLoudPartsInRangeAndScalingReachesThePeak) {
  const AudioClip loud = ScaleClip(SynthSweep(100.0f, 100.0f, 0.1f, Waveform::Square), 3.0f);
  EXPECT_FLOAT_EQ(loud.Peak(), 1.0f);
  // Both parts start together at full level, so their plain sum would reach 2.0.
  const AudioClip mixed = MixClips({{loud, 0.0f, 1.0f}, {loud, 0.0f, 1.0f}});
  EXPECT_LE(mixed.Peak(), 1.0f);
  EXPECT_NEAR(NormalizeClip(SynthChime(600.0f, 0.2f, 0.1f), 0.8f).Peak(), 0.8f, 1e-4f);
  const AudioClip faded = FadeClip(SynthSweep(100.0f, 100.0f, 0.5f, Waveform::Square), 0.1f, 0.1f);
  EXPECT_NEAR(faded.samples().front(), 0.0f, 1e-6f);
  EXPECT_NEAR(faded.samples().back(), 0.0f, 1e-2f);
  EXPECT_TRUE(AudioClip().empty());
  EXPECT_EQ(AudioClip().length(), 0.0f);
}

TEST(Synth, ClipsMadeInTheBackgroundReadAsTheSameClipsMadeHere) {
  const auto noise = [] { return SynthNoise({0.3f, 0.8f, {}, 3000.0f, 600.0f, 9}); };
  const auto chime = [] { return SynthChime(880.0f, 0.4f); };
  // A null maker and one that returns an empty clip each keep their slot, so the indexes below
  // still match the order of the list.
  std::vector<AudioClip> later = AudioClip::MadeInBackground({noise, chime, nullptr, [] { return AudioClip(); }});
  ASSERT_EQ(later.size(), 4u);
  const AudioClip copy = later[1];  // copies wait for the same making
  EXPECT_EQ(copy.samples(), chime().samples()) << "each clip in its place";
  // Compares the pointers, not the samples: the copy and the clip it came from must share one
  // buffer.
  EXPECT_EQ(later[1].pcm(), copy.pcm()) << "one making, shared";
  EXPECT_EQ(later[0].sampleCount(), noise().sampleCount());
  EXPECT_EQ(later[0].samples(), noise().samples());
  EXPECT_FLOAT_EQ(later[0].length(), noise().length());
  EXPECT_TRUE(later[2].empty());
  EXPECT_TRUE(later[3].empty());

  EXPECT_TRUE(AudioClip::MadeInBackground({}).empty());
  { const auto dropped = AudioClip::MadeInBackground({noise, noise}); }  // never read: the worker still ends cleanly
  // Indexing the temporary vector copies one clip out, and the vector dies at the end of the
  // statement. The copy has to keep its own hold on the result.
  const AudioClip kept = AudioClip::MadeInBackground({noise, chime})[1];  // the rest of its batch dropped
  EXPECT_EQ(kept.samples(), chime().samples());
}

// The device's 16 bits round as std::lround does, ties away from zero, and clamp what is
// out of range; a clip made in the background carries them made on its worker.
TEST(Synth, SixteenBitSamplesRoundHalfAwayFromZero) {
  const float tie = 0.5f / 32767.0f;  // times 32767: within a rounding of one half
  // Covers both zeros, both ends, values out of range and values around a tie: 0.49 goes to 0,
  // while one and a half steps go to 2 or -2.
  const std::vector<float> in = {0.0f,  -0.0f, 1.0f,  -1.0f,   2.0f,   -7.5f,  0.25f,       -0.25f,
                                 tie,   -tie,  3 * tie, -3 * tie, 0.49f / 32767.0f, 0.999999f, -0.999999f};
  const std::vector<std::int16_t> out = ToPcm16(in);
  ASSERT_EQ(out.size(), in.size());
  for (std::size_t i = 0; i < in.size(); ++i)
    EXPECT_EQ(out[i], static_cast<std::int16_t>(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f)))
        << "sample " << i << " (" << in[i] << ")";
  EXPECT_EQ(out[2], 32767);
  EXPECT_EQ(out[4], 32767) << "clamped";
  // Scaling by 32767 on both sides keeps the range symmetric, so -32768 is not reached even from
  // -7.5.
  EXPECT_EQ(out[5], -32767) << "clamped";

  const auto chime = [] { return SynthChime(880.0f, 0.4f); };
  const AudioClip later = AudioClip::MadeInBackground({chime})[0];
  EXPECT_EQ(later.pcm()->samples16, ToPcm16(chime().samples()));
  EXPECT_TRUE(chime().pcm()->samples16.empty()) << "a clip made here converts when it is first played";
}

}  // namespace
}  // namespace lr
