// AudioSource: a clip's playback state on the real-time clock, mirrored on a device voice.

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/services.h"
#include "platform/time.h"

namespace lr {

AudioSource::AudioSource(AudioClip clip) : clip_(std::move(clip)) {}
AudioSource::~AudioSource() = default;  // the voice went with OnDisable or OnDestroy

Audio* AudioSource::audio() const { return services().audio; }
double AudioSource::now() const { return Component::time().unscaledTime; }

double AudioSource::PlayedSeconds() const {
  switch (state_) {
    case State::Stopped: return 0.0;
    case State::Paused: return anchorPosition_;
    case State::Playing: return anchorPosition_ + (now() - anchorTime_) * std::max(0.0f, pitch_);
  }
  return 0.0;
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || clip_.empty()) return false;
  return loop_ || PlayedSeconds() < clip_.length();
}

float AudioSource::playbackTime() const {
  if (state_ == State::Playing && !isPlaying()) return 0.0f;  // a one-shot that has ended
  const double played = PlayedSeconds();
  const double length = clip_.length();
  if (length <= 0.0) return 0.0f;
  return static_cast<float>(loop_ ? std::fmod(played, length) : std::min(played, length));
}

void AudioSource::Anchor() {
  if (state_ == State::Playing && !isPlaying()) {  // it ended on its own
    state_ = State::Stopped;
    ReleaseVoice();
  }
  if (state_ != State::Playing) return;
  anchorPosition_ = PlayedSeconds();
  anchorTime_ = now();
}

void AudioSource::StartVoiceAt(float offsetSeconds) {
  ReleaseVoice();
  if (Audio* a = audio()) voice_ = a->StartVoice(clip_, VoiceSettings{volume_, pitch_, loop_, bus_}, offsetSeconds);
}

void AudioSource::ReleaseVoice() {
  if (voice_ == 0) return;
  if (Audio* a = audio()) a->StopVoice(voice_);
  voice_ = 0;
}

void AudioSource::PushSettings() {
  if (voice_ == 0) return;
  if (Audio* a = audio()) a->UpdateVoice(voice_, VoiceSettings{volume_, pitch_, loop_, bus_});
}

// ---- Clip and settings ----

void AudioSource::SetClip(AudioClip clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  PushSettings();
}

void AudioSource::SetPitch(float pitch) {
  Anchor();  // the part played so far ran at the old rate
  pitch_ = std::max(0.0f, pitch);
  PushSettings();
}

void AudioSource::SetBus(AudioBus bus) {
  bus_ = bus;
  PushSettings();
}

void AudioSource::SetLoop(bool loop) {
  Anchor();
  loop_ = loop;
  PushSettings();
}

// ---- Playing ----

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  state_ = State::Playing;
  anchorPosition_ = 0.0;
  anchorTime_ = now();
  StartVoiceAt(0.0f);
}

void AudioSource::Pause() {
  Anchor();
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (Audio* a = audio(); a && voice_) a->PauseVoice(voice_);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused || !isActiveAndEnabled()) return;
  state_ = State::Playing;
  anchorTime_ = now();
  Audio* a = audio();
  if (a && voice_ && a->voiceState(voice_) == VoiceState::Paused)
    a->ResumeVoice(voice_);
  else
    StartVoiceAt(playbackTime());  // paused before it ever sounded, or its voice was taken
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  anchorPosition_ = 0.0;
  ReleaseVoice();
}

// ---- Hooks ----

// On being enabled, so a scene's sounds are already playing when the start hooks run (a
// manager that pauses its music when it starts finds it playing, and it stays paused).
void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace lr
