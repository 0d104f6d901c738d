// The sound manager: which sounds obey the switch, and the climbing coin pitch.

#include <gtest/gtest.h>

#include "audio_settings/Soundmanager.h"
#include "economy/managerdata.h"
#include "platform/audio.h"
#include "tests/support/game_world.h"

namespace lr::test {
namespace {

// Checks when the Soundmanager's sources sound: the music's start and pause, the effects under the
// sound switch, and the coin's rising pitch. The fixture builds a scene with the settings object,
// the manager and one child source for each name here, loads it and lets one frame pass.
// `managerdata::manager->savesetting` is the switch, with 0 for off and 1 for on, and tests flip
// it between calls. The coin pitch is static, so it outlives a scene and has to be set before it
// is counted.
const char* const kSources[] = {"backgroud", "police", "slide", "coin", "rung",
                                "Getitem", "Uiclick", "PlayAgian", "newhighscore"};

class SoundTest : public GameWorld {
 protected:
  SoundTest() {
    world->RegisterScene("mainlv", [](World& w) {
      w.CreateObject("managerdata").AddComponent<managerdata>();
      GameObject& manager = w.CreateObject("Soundmanager");
      manager.AddComponent<Soundmanager>();
      for (const char* name : kSources) {
        // Two seconds of sound, so a source that was started is still playing when a test asks a
        // moment later.
        AudioSource& source = w.CreateObject(name, &manager).AddComponent<AudioSource>(SynthChime(880.0f, 2.0f));
        source.SetPlayOnAwake(std::string_view(name) == "backgroud");  // the music would start by itself
      }
    });
    world->LoadNow("mainlv");
    Frames(1);
  }
  // Reads straight through the result of Find, so the named source must exist; the test that
  // destroys one asks Find itself instead.
  bool Playing(const char* name) { return world->Find(name)->GetComponent<AudioSource>()->isPlaying(); }
  Soundmanager& sounds() { return *Soundmanager::soundmanager; }
};

TEST_F(SoundTest, TheMusicWaitsForThePlayButton) {
  EXPECT_FALSE(Playing("backgroud"));
  sounds().PlayBackgroudSound();
  EXPECT_TRUE(Playing("backgroud"));
  sounds().Pause();
  EXPECT_FALSE(Playing("backgroud"));
  sounds().Continued();
  EXPECT_TRUE(Playing("backgroud"));
}

TEST_F(SoundTest, EffectsFollowTheSwitchButPauseAndTheBareCoinDoNot) {
  using Play = void (Soundmanager::*)();
  // Pairs each play method with the source it should start, so one list serves twice: silent with
  // the switch off, playing with it on.
  const std::pair<Play, const char*> effects[] = {
      {&Soundmanager::PlayPoliceSound, "police"}, {&Soundmanager::PlaySwipe, "slide"},
      {&Soundmanager::Playruang, "rung"},         {&Soundmanager::Getitemplay, "Getitem"},
      {&Soundmanager::PlayAgain, "PlayAgian"},    {&Soundmanager::PlaynewHighscore, "newhighscore"},
      {&Soundmanager::OpenSoundClic, "Uiclick"},
  };
  managerdata::manager->savesetting(0);
  for (const auto& [play, name] : effects) {
    (sounds().*play)();
    EXPECT_FALSE(Playing(name)) << name;
  }
  sounds().PlayOnCoin();
  EXPECT_TRUE(Playing("coin"));

  managerdata::manager->savesetting(1);
  // Music and police both start while the switch is on, so their silence further down comes from
  // the calls in between and not from a start that was refused.
  sounds().PlayBackgroudSound();
  sounds().PlayPoliceSound();
  managerdata::manager->savesetting(0);
  sounds().PlayBackgroudSound();
  EXPECT_FALSE(Playing("backgroud")) << "switching sound off pauses the music";
  // The switch is off here, yet Pause still has to reach the police sound.
  sounds().Pause();
  EXPECT_FALSE(Playing("police"));

  managerdata::manager->savesetting(1);
  for (const auto& [play, name] : effects) {
    (sounds().*play)();
    EXPECT_TRUE(Playing(name)) << name;
  }
}

TEST_F(SoundTest, TheCoinPitchClimbsFiftyFiveStepsThenStartsOver) {
  Soundmanager::pitchsound = 0.75f;
  managerdata::manager->savesetting(0);
  sounds().PlayCoinSound();
  EXPECT_EQ(Soundmanager::pitchsound, 0.75f) << "no step while the sound is off";

  managerdata::manager->savesetting(1);
  // In exact sums 55 steps of 0.01 from 0.75 would give 1.30. Added up in floats they stop at
  // about 1.2999995, still under 1.3, so the start over comes with the 56th call.
  for (int i = 0; i < 55; ++i) sounds().PlayCoinSound();
  EXPECT_NEAR(Soundmanager::pitchsound, 1.2999995f, 1e-6f);
  EXPECT_LT(Soundmanager::pitchsound, 1.3f);
  sounds().PlayCoinSound();
  EXPECT_EQ(Soundmanager::pitchsound, 0.75f);

  sounds().PlayCoinSound();
  world->LoadNow("mainlv");
  EXPECT_EQ(Soundmanager::pitchsound, 0.76f) << "the pitch carries over a reload";
}

TEST_F(SoundTest, AMissingSourceDoesNothing) {
  world->Destroy(world->Find("slide"));
  // A frame passes so that the object is gone before the manager is asked to play it.
  Frames(1);
  sounds().PlaySwipe();
  EXPECT_FALSE(world->Find("slide"));
}

}  // namespace
}  // namespace lr::test
