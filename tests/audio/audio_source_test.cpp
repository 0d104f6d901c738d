// Audio sources on the OpenAL null device and without any device: what they read back.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/openal_audio.h"
#include "platform/audio.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

AudioClip Beep(float seconds) { return SynthSweep(600.0f, 900.0f, seconds); }

// The service comes first and goes last: sources stop their voices as the world ends.
struct AudioFirst {
  explicit AudioFirst(const AudioOptions& options) : audio(std::make_unique<OpenAlAudio>(options)) {}
  std::unique_ptr<OpenAlAudio> audio;
};

class AudioWorld : public AudioFirst, public WorldTest {
 public:
  explicit AudioWorld(const AudioOptions& options = AudioOptions{"", true}) : AudioFirst(options) {
    services.audio = audio.get();
  }
  AudioSource& Source(const std::string& name, AudioClip clip) {
    return world.CreateObject(name).AddComponent<AudioSource>(std::move(clip));
  }
  AudioSource* Find(const std::string& name) {
    GameObject* o = world.Find(name);
    return o ? o->GetComponent<AudioSource>() : nullptr;
  }
};

class Sources : public AudioWorld, public ::testing::Test {};

TEST_F(Sources, OpenTheNullDeviceInTests) {
  ASSERT_TRUE(audio->audible()) << "tests play on the null back end";
  EXPECT_FALSE(audio->deviceName().empty());
}

TEST_F(Sources, PitchAndPlayingStateReadBackAfterPlayAndPause) {
  Source("coin", Beep(2.0f));
  AudioSource* coin = Find("coin");
  ASSERT_NE(coin, nullptr);
  coin->SetPitch(0.76f);
  EXPECT_FLOAT_EQ(coin->pitch(), 0.76f);
  EXPECT_FALSE(coin->isPlaying());

  coin->Play();
  EXPECT_TRUE(coin->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 1u);
  Frames(30);  // half a second of real time plays 0.38 s of the clip
  EXPECT_NEAR(coin->playbackTime(), 0.5f * 0.76f, 1e-3f);
  EXPECT_FLOAT_EQ(coin->pitch(), 0.76f);

  coin->Pause();
  EXPECT_FALSE(coin->isPlaying());
  EXPECT_TRUE(coin->isPaused());
  const float held = coin->playbackTime();
  Frames(60);
  EXPECT_FLOAT_EQ(coin->playbackTime(), held);

  coin->SetPitch(1.2f);
  coin->UnPause();
  EXPECT_TRUE(coin->isPlaying());
  EXPECT_FLOAT_EQ(coin->pitch(), 1.2f);
  Frames(30);
  EXPECT_NEAR(coin->playbackTime(), held + 0.5f * 1.2f, 1e-3f);

  coin->Play();  // from the start again
  EXPECT_NEAR(coin->playbackTime(), 0.0f, 1e-6f);
  EXPECT_EQ(audio->voiceCount(), 1u);
  coin->Stop();
  EXPECT_FALSE(coin->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(Sources, DeviceVoiceFollowsPlayPauseAndStop) {
  AudioSource& music = Source("backgroud", Beep(1.0f));
  music.SetLoop(true);
  music.Play();
  ASSERT_EQ(audio->voiceCount(), 1u);
  const VoiceId voice = 1;  // the first voice of a fresh service
  EXPECT_EQ(audio->voiceState(voice), VoiceState::Playing);
  music.Pause();
  EXPECT_EQ(audio->voiceState(voice), VoiceState::Paused);
  music.UnPause();
  EXPECT_EQ(audio->voiceState(voice), VoiceState::Playing);
  music.Stop();
  EXPECT_EQ(audio->voiceState(voice), VoiceState::Stopped);
}

TEST_F(Sources, OneShotEndsOnRealTimeEvenWhenTheGameIsPausedAndLoopsGoOn) {
  AudioSource& coin = Source("coin", Beep(0.2f));
  AudioSource& music = Source("backgroud", Beep(0.2f));
  music.SetLoop(true);
  coin.SetPitch(2.0f);
  world.time().timeScale = 0.0f;
  coin.Play();
  music.Play();
  Frames(5);  // 0.083 s: 0.167 s of the clip at pitch 2
  EXPECT_TRUE(coin.isPlaying());
  Frames(2);  // past 0.1 s real time: the clip is over
  EXPECT_FALSE(coin.isPlaying());
  EXPECT_EQ(coin.playbackTime(), 0.0f);
  Frames(60);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.playbackTime(), std::fmod(67.0 * kFrame, 0.2), 1e-3);
  coin.Pause();  // pausing an ended one-shot leaves it stopped
  EXPECT_FALSE(coin.isPaused());
}

// A group's volume reaches the device over each of its voices, those playing when it
// changes and those started after; the other group is left alone.
TEST_F(Sources, AGroupVolumeScalesItsVoicesOnTheDevice) {
  const AudioClip clip = Beep(5.0f);
  const VoiceId music = audio->StartVoice(clip, VoiceSettings{0.8f, 1.0f, true, AudioBus::Music}, 0.0f);
  const VoiceId effect = audio->StartVoice(clip, VoiceSettings{0.5f, 1.0f, false, AudioBus::Effects}, 0.0f);
  EXPECT_FLOAT_EQ(audio->voiceGain(music), 0.8f);

  audio->SetBusVolume(AudioBus::Music, 0.25f);
  EXPECT_FLOAT_EQ(audio->busVolume(AudioBus::Music), 0.25f);
  EXPECT_NEAR(audio->voiceGain(music), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(audio->voiceGain(effect), 0.5f);

  audio->UpdateVoice(music, VoiceSettings{0.4f, 1.0f, true, AudioBus::Music});  // a source's own volume changes
  EXPECT_NEAR(audio->voiceGain(music), 0.1f, 1e-6f);
  const VoiceId later = audio->StartVoice(clip, VoiceSettings{1.0f, 1.0f, false, AudioBus::Music}, 0.0f);
  EXPECT_NEAR(audio->voiceGain(later), 0.25f, 1e-6f);

  audio->SetBusVolume(AudioBus::Effects, 0.0f);
  EXPECT_FLOAT_EQ(audio->voiceGain(effect), 0.0f);
  audio->SetBusVolume(AudioBus::Music, 7.0f);  // held within 0 to 1
  EXPECT_FLOAT_EQ(audio->busVolume(AudioBus::Music), 1.0f);

  // A source on the music group takes it to its voice.
  AudioSource& source = Source("backgroud", clip);
  source.SetBus(AudioBus::Music);
  source.SetVolume(0.5f);
  source.Play();
  audio->SetBusVolume(AudioBus::Music, 0.5f);
  const VoiceId last = later + 1;  // voices are numbered in order
  EXPECT_NEAR(audio->voiceGain(last), 0.25f, 1e-6f);
}

TEST_F(Sources, HiddenOrDisabledSourcesStopAndDoNotPlay) {
  AudioSource& siren = Source("police", Beep(2.0f));
  siren.Play();
  siren.gameObject().SetActive(false);
  EXPECT_FALSE(siren.isPlaying());
  siren.Play();
  EXPECT_FALSE(siren.isPlaying());
  siren.gameObject().SetActive(true);
  siren.SetEnabled(false);
  siren.Play();
  EXPECT_FALSE(siren.isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(Sources, PlayOnAwakeStartsWhenTheObjectStartsAndWhenShownAgain) {
  const ObjectTemplate* effect = world.RegisterTemplate("destroicoin", [](GameObject& root) {
    auto& source = root.AddComponent<AudioSource>(Beep(0.3f));
    source.SetPlayOnAwake(true);
  });
  GameObject* made = world.Instantiate(effect, Vec3{0.0f}, kIdentityRotation);
  Frames(1);
  AudioSource* source = made->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  made->SetActive(false);
  Frames(30);
  made->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->playbackTime(), 0.01f);
}

// A world whose sound device could not be opened, or that has no sound service at all.
class SilentSources : public ::testing::TestWithParam<bool> {};

TEST_P(SilentSources, KeepTheGameGoingAndReportTheirState) {
  const bool withFailedDevice = GetParam();
  testing::internal::CaptureStderr();
  AudioWorld w(AudioOptions{"no such device", false});
  if (!withFailedDevice) w.services.audio = nullptr;
  EXPECT_FALSE(w.audio->audible());

  AudioSource& coin = w.Source("coin", Beep(0.5f));
  coin.SetPitch(0.9f);
  coin.SetVolume(0.118f);
  coin.Play();
  EXPECT_TRUE(coin.isPlaying());
  w.Frames(12);
  coin.Pause();
  EXPECT_TRUE(coin.isPaused());
  EXPECT_NEAR(coin.playbackTime(), 0.2f * 0.9f, 1e-3f);
  coin.UnPause();
  w.Frames(60);
  EXPECT_FALSE(coin.isPlaying());
  EXPECT_FLOAT_EQ(coin.pitch(), 0.9f);
  EXPECT_FLOAT_EQ(coin.volume(), 0.118f);
  w.audio->SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(w.audio->masterVolume(), 0.5f);
  for (int i = 0; i < 5; ++i) coin.Play();
  EXPECT_EQ(w.audio->voiceCount(), 0u);

  const std::string log = testing::internal::GetCapturedStderr();
  const std::string line = "the game goes on without sound";
  const auto first = log.find(line);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once: " << log;
}

INSTANTIATE_TEST_SUITE_P(FailedDeviceOrNoService, SilentSources, ::testing::Bool());

}  // namespace
}  // namespace lr::test
