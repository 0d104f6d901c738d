// The game's sounds: each heard at once, as long as meant and ending without a click, with the
// character its event asks for; the music looping without a seam and under the effects; and
// the sound manager finding a source of its own for every operation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "audio_settings/Soundmanager.h"
#include "economy/managerdata.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "platform/world.h"
#include "scenes/sounds/sounds.h"
#include "tests/core/world_fixture.h"
#include "tests/scenes/profile_world.h"

namespace lr::test {
namespace {

using scenes::sounds::GameSounds;
using scenes::sounds::SoundDef;

// The samples from `from` to `to` seconds.
struct Span {
  // Held by reference, so the clip has to outlive the span; the tests name their clip first and
  // build spans on it as temporaries.
  const AudioClip& clip;
  float from, to;

  // Calls f with the index of each sample, the end excluded. At 1000 samples a second, 0.25 to 0.5
  // s visits 250 to 499. A negative start becomes 0, an end past the clip stops at its last
  // sample, and a span that starts beyond its end visits nothing.
  template <class F>
  void Each(F f) const {
    const auto rate = static_cast<float>(clip.sampleRate());
    const auto a = static_cast<std::size_t>(std::max(0.0f, from) * rate);
    const auto b = std::min(clip.sampleCount(), static_cast<std::size_t>(to * rate));
    for (std::size_t i = a; i < b; ++i) f(i);
  }
  float Rms() const {
    // Summed in double, because a float total would lose the small squares over the many samples
    // of a long clip.
    double sum = 0.0;
    std::size_t n = 0;
    Each([&](std::size_t i) {
      sum += static_cast<double>(clip.samples()[i]) * clip.samples()[i];
      ++n;
    });
    // A span without samples counts as silence and avoids a division by zero.
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
  }
  // Sign changes a second, halved: the pitch of a plain tone, the brightness of a noise.
  float Crossings() const {
    int n = 0;
    // Sample 0 has nothing before it and is skipped. A sample of exactly zero counts as positive,
    // so touching zero from above is no crossing.
    Each([&](std::size_t i) { n += i > 0 && (clip.samples()[i - 1] < 0.0f) != (clip.samples()[i] < 0.0f); });
    // A 100 Hz tone changes sign 50 times in 0.25 s, and 50 / 0.25 / 2 gives 100. The divisor is
    // the length asked for, not the samples visited, so a span reaching past the clip's end reads
    // too low.
    return static_cast<float>(n) / (to - from) / 2.0f;
  }
};

const SoundDef& Sound(std::string_view name) {
  for (const SoundDef& def : GameSounds())
    if (def.name == name) return def;
  // The failure is recorded but doesn't stop the test, so the first sound is returned to give the
  // caller a valid definition to go on with.
  ADD_FAILURE() << "no sound " << name;
  return GameSounds().front();
}

TEST(GameSoundsTest, EachIsHeardAtOnceForAsLongAsMeantAndEndsWithoutAClick) {
  const struct {
    const char* name;
    float shortest, longest;  // seconds
  } table[] = {
      {"backgroud", 16.0f, 16.0f}, {"police", 1.0f, 2.0f},     {"slide", 0.15f, 0.4f},
      {"coin", 0.2f, 0.6f},        {"rung", 0.4f, 1.0f},       {"Getitem", 0.4f, 1.0f},
      {"Uiclick", 0.02f, 0.1f},    {"PlayAgian", 0.6f, 1.6f},  {"newhighscore", 1.2f, 2.5f},
  };
  // With the counts equal and each row looked up by name, a sound added to the game without a row
  // here fails the test.
  ASSERT_EQ(GameSounds().size(), std::size(table));
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    const SoundDef& def = Sound(row.name);
    const AudioClip clip = def.make();
    // Fatal, since front() and back() below are undefined on an empty clip.
    ASSERT_FALSE(clip.empty());
    const float length = clip.length();
    // The millisecond either way lets the music's row, with both limits at 16 s, accept 15.999 to
    // 16.001.
    EXPECT_GE(length, row.shortest - 0.001f);
    EXPECT_LE(length, row.longest + 0.001f);
    EXPECT_GT(clip.Rms(), 0.1f) << "heard";
    // The extra parentheses are needed: braces don't shield commas from the preprocessor, which
    // would split the span into several macro arguments.
    EXPECT_GT((Span{clip, 0.0f, 0.02f}.Rms()), 0.03f) << "at once: a late start feels like lag";
    EXPECT_LT(std::abs(clip.samples().front()), 0.01f);
    EXPECT_LT(std::abs(clip.samples().back()), 0.01f) << "no click as it stops";
    EXPECT_LT((Span{clip, length - 0.01f, length}.Rms()), 0.05f) << "faded out by its end";
    EXPECT_EQ(def.loop, std::string_view(row.name) == "backgroud") << "only the music loops";
  }
}

TEST(GameSoundsTest, EachSoundsLikeItsEvent) {
  const AudioClip rumble = Sound("rung").make();
  EXPECT_LT((Span{rumble, 0.0f, rumble.length()}.Crossings()), 400.0f) << "the shake rumbles low";

  const AudioClip swipe = Sound("slide").make();
  const float q = swipe.length() / 4.0f;
  // Three comparisons cover the four quarters, each against the next. For a 0.4 s swipe the last
  // sets 0.2 to 0.3 s against 0.3 to 0.4 s.
  for (int i = 0; i < 3; ++i)
    EXPECT_LT((Span{swipe, q * static_cast<float>(i), q * static_cast<float>(i + 1)}.Crossings()),
              (Span{swipe, q * static_cast<float>(i + 1), q * static_cast<float>(i + 2)}.Crossings()))
        << "the whoosh rises, quarter " << i + 1;

  const AudioClip siren = Sound("police").make();
  // Each window is 0.25 s long, with gaps left between them for the change of tone. The third ends
  // at 1.0 s, the shortest length the table above allows the siren.
  const float high = Span{siren, 0.05f, 0.3f}.Crossings(), low = Span{siren, 0.4f, 0.65f}.Crossings();
  EXPECT_GT(high, low * 1.1f) << "the siren's two tones";
  EXPECT_NEAR((Span{siren, 0.75f, 1.0f}.Crossings()), high, high * 0.03f) << "and back again";

  const AudioClip jingle = Sound("Getitem").make();
  EXPECT_LT((Span{jingle, 0.0f, 0.07f}.Crossings()), (Span{jingle, 0.21f, 0.28f}.Crossings())) << "the jingle climbs";
}

TEST(GameSoundsTest, TheMusicLoopsWithoutASeamAndStaysUnderTheEffects) {
  const SoundDef& music = Sound("backgroud");
  const AudioClip clip = music.make();
  // A whole number of bars at 120 beats a minute, so the beat goes on over the seam.
  EXPECT_NEAR(std::fmod(clip.length(), 2.0f), 0.0f, 1.0f / static_cast<float>(clip.sampleRate()));
  EXPECT_LT((Span{clip, clip.length() - 0.01f, clip.length()}.Rms()), 0.01f) << "nothing rings over the seam";
  EXPECT_GT((Span{clip, 0.0f, 0.5f}.Rms()), 0.1f) << "the first beat is there at once";
  // One window for each 2 s bar, so eight for the 16 s of music. A silent bar would hardly show in
  // the loudness of the whole clip.
  for (float bar = 0.0f; bar < clip.length(); bar += 2.0f)
    EXPECT_GT((Span{clip, bar, bar + 2.0f}.Rms()), 0.08f) << "no bar left empty, from " << bar << " s";

  // Loudness is taken as the samples' RMS times the volume set for playback. Music at 0.2 and
  // volume 0.5 comes to 0.1, and each effect then has to exceed 0.15.
  const float musicLoudness = clip.Rms() * music.volume;
  for (const SoundDef& def : GameSounds()) {
    // The music is recognised by its address, which works because Sound() returns a reference into
    // the same list.
    if (&def == &music) continue;
    EXPECT_GT(def.make().Rms() * def.volume, 1.5f * musicLoudness) << def.name << " is heard over the music";
  }
}

// The sound manager on the built sources, with a real profile whose sound switch is on.
class SoundSourcesTest : public ::testing::Test, public ProfileWorld {
 protected:
  SoundSourcesTest() {
    // The builder runs again at each load of the scene and fills `sources` afresh, so after a
    // reload the pointers belong to the new scene's objects.
    world->RegisterScene("mainlv", [this](World& w) {
      w.CreateObject("managerdata").AddComponent<managerdata>();
      GameObject& manager = w.CreateObject("Soundmanager");
      manager.AddComponent<Soundmanager>();
      sources = scenes::sounds::BuildSoundSources(w, manager);
    });
    world->LoadNow("mainlv");
    world->RunFrame(kFrame);
  }

  scenes::sounds::SoundSources sources;
};

TEST_F(SoundSourcesTest, EveryOperationPlaysASourceOfItsOwnAndNothingPlaysByItself) {
  Soundmanager& manager = *Soundmanager::soundmanager;
  const struct {
    AudioSource* source;
    void (Soundmanager::*play)();
    const char* operation;
  } table[] = {
      {sources.backgroud, &Soundmanager::PlayBackgroudSound, "PlayBackgroudSound"},
      {sources.police, &Soundmanager::PlayPoliceSound, "PlayPoliceSound"},
      {sources.slide, &Soundmanager::PlaySwipe, "PlaySwipe"},
      {sources.coin, &Soundmanager::PlayOnCoin, "PlayOnCoin"},
      {sources.rung, &Soundmanager::Playruang, "Playruang"},
      {sources.Getitem, &Soundmanager::Getitemplay, "Getitemplay"},
      {sources.Uiclick, &Soundmanager::OpenSoundClic, "OpenSoundClic"},
      {sources.PlayAgian, &Soundmanager::PlayAgain, "PlayAgain"},
      {sources.newhighscore, &Soundmanager::PlaynewHighscore, "PlaynewHighscore"},
  };
  // The whole table is checked for silence before the first operation is called, so a source that
  // starts by itself is not mistaken for one that was asked to play.
  for (const auto& row : table) {
    ASSERT_NE(row.source, nullptr) << row.operation;
    EXPECT_FALSE(row.source->isPlaying()) << row.operation << ": silent until asked";
    EXPECT_EQ(row.source->gameObject().parent(), &manager.gameObject());
    EXPECT_EQ(row.source->loop(), row.source == sources.backgroud) << row.operation;
  }
  for (const auto& row : table) {
    SCOPED_TRACE(row.operation);
    (manager.*row.play)();
    // The row's own source must play and the other eight stay silent, which also fails two
    // operations that share a source.
    for (const auto& other : table) EXPECT_EQ(other.source->isPlaying(), &other == &row) << other.operation;
    // The music loops and would still be playing in the next row, so all are stopped.
    for (const auto& other : table) other.source->Stop();
  }
}

// The clips are made once for the program: a scene loaded again plays the same samples, so
// it synthesises nothing and the music is not loaded into the device again at its first play.
TEST_F(SoundSourcesTest, ASceneLoadedAgainSharesTheClipsOfTheFirst) {
  // Holding these pointers keeps the first samples alive through the reload. New samples therefore
  // cannot land at the same address and pass the comparison by chance.
  const std::shared_ptr<const Pcm> music = sources.backgroud->clip().pcm();
  const std::shared_ptr<const Pcm> click = sources.Uiclick->clip().pcm();
  // Without this, two null pointers would compare equal at the end.
  ASSERT_TRUE(music && click);
  EXPECT_FALSE(music->samples16.empty()) << "rounded to 16 bits on the worker";
  world->LoadNow("mainlv");
  world->RunFrame(kFrame);
  EXPECT_EQ(sources.backgroud->clip().pcm(), music);
  EXPECT_EQ(sources.Uiclick->clip().pcm(), click);
}

}  // namespace
}  // namespace lr::test
