// The Audio service on OpenAL Soft: one context, a buffer per clip, a source per voice.

#include "engine/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/pcm16.h"
#include "platform/log.h"

namespace lr {
namespace {

// Plays clips through one OpenAL context, with voices addressed by id. StartVoice first frees
// ended voices and then unused buffers, finds or fills a buffer for the clip's samples, and starts
// a source on it. Voices own their samples while buffers only watch them, which decides when a
// buffer can be deleted. Each call that reaches OpenAL goes through Bind, so when the device or
// context could not be made, playing does nothing and queries report silence.
ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

OpenAlAudio::OpenAlAudio(const AudioOptions& options) {
  // The final 0 leaves a driver choice already in the environment as it is.
  if (options.nullBackend) setenv("ALSOFT_DRIVERS", "null", 0);  // read when OpenAL first starts
  ALCdevice* device = alcOpenDevice(options.device.empty() ? nullptr : options.device.c_str());
  if (!device) {
    Warn("no sound device" + (options.device.empty() ? std::string() : " '" + options.device + "'") +
         " could be opened");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // A context can exist and still fail to become current, so it is destroyed before its device
    // is closed. The members are set only after both steps succeed; until then Bind returns false.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Warn("the sound device refused a context");
    return;
  }
  device_ = device;
  context_ = context;
  if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) deviceName_ = name;
  alDistanceModel(AL_NONE);  // the game's sounds are not placed in space
  if (options.nullBackend)
    Log("audio: OpenAL's null back end (no sound device)");
  else
    Log("audio: playing on '" + deviceName_ + "'");
}

OpenAlAudio::~OpenAlAudio() {
  if (!context_) return;
  Bind();
  // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
  for (auto& [id, voice] : voices_) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  }
  for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  // A context must not be current when it is destroyed, and its device can be closed only after
  // that.
  if (alcGetCurrentContext() == AsContext(context_)) alcMakeContextCurrent(nullptr);
  alcDestroyContext(AsContext(context_));
  alcCloseDevice(AsDevice(device_));
}

void OpenAlAudio::Warn(const std::string& what) {
  // Only the first problem is logged; later ones, even of another kind, stay silent.
  if (warned_) return;
  warned_ = true;
  LogWarning("audio: " + what + "; the game goes on without sound");
}

bool OpenAlAudio::Bind() const {
  if (!context_) return false;
  // OpenAL calls act on whichever context is current, so ours is put back if another one took its
  // place.
  if (alcGetCurrentContext() != AsContext(context_)) alcMakeContextCurrent(AsContext(context_));
  return true;
}

void OpenAlAudio::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // The listener's gain multiplies every source, so no voice needs updating here.
  if (Bind()) alListenerf(AL_GAIN, masterVolume_);
}

void OpenAlAudio::SetBusVolume(AudioBus bus, float volume) {
  busVolumes_[static_cast<std::size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
  if (!Bind()) return;
  // The bus volume is folded into each source's gain, so voices already sounding must be set
  // again. A voice at 0.5 on a bus at 0.4 gets a gain of 0.2.
  for (const auto& [id, voice] : voices_)
    if (voice.settings.bus == bus) Settle(voice.source, voice.settings);
}

unsigned OpenAlAudio::BufferFor(const std::shared_ptr<const Pcm>& pcm) {
  auto it = buffers_.find(pcm.get());
  // The address alone does not prove a match, since a new clip may be allocated where a freed one
  // was. The weak pointer must still lead to the same samples, or the old clip's sound would play.
  if (it != buffers_.end() && it->second.pcm.lock() == pcm) return it->second.id;
  if (it != buffers_.end()) {  // the samples it held are gone and their address came back
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  // OpenAL keeps an error until it is read. Clearing it here makes the check below speak only for
  // this buffer.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  std::vector<std::int16_t> converted;
  // Samples converted in advance are used directly; the local vector is filled only for clips
  // without them. alBufferData copies the data, so the vector may go afterwards.
  if (pcm->samples16.empty()) converted = ToPcm16(pcm->samples);
  const std::vector<std::int16_t>& data = pcm->samples16.empty() ? converted : pcm->samples16;
  alBufferData(id, AL_FORMAT_MONO16, data.data(), static_cast<ALsizei>(data.size() * sizeof(std::int16_t)),
               pcm->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    if (id) alDeleteBuffers(1, &id);
    Warn("a clip could not be loaded");
    return 0;
  }
  buffers_[pcm.get()] = Buffer{pcm, id};
  return id;
}

void OpenAlAudio::FreeFinishedVoices() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // Paused voices are kept, so they can resume. Looping ones do not stop by themselves and stay
    // until StopVoice.
    if (state == AL_STOPPED) {
      alDeleteSources(1, &it->second.source);
      it = SpareVoice(it);
    } else {
      ++it;
    }
  }
}

void OpenAlAudio::FreeUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.pcm.expired()) {  // no voice holds it: voices keep their samples alive
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlAudio::Settle(unsigned source, const VoiceSettings& settings) const {
  alSourcef(source, AL_GAIN, std::clamp(settings.volume, 0.0f, 1.0f) * busVolume(settings.bus));
  alSourcef(source, AL_PITCH, std::max(0.0f, settings.pitch));
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

VoiceId OpenAlAudio::StartVoice(const AudioClip& clip, const VoiceSettings& settings, float offsetSeconds) {
  if (!Bind() || clip.empty()) return 0;
  // The order matters: ended voices must let go of their samples before the buffers are checked,
  // or those buffers would stay until a later start.
  FreeFinishedVoices();
  FreeUnusedBuffers();
  const unsigned buffer = BufferFor(clip.pcm());
  if (!buffer) return 0;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    Warn("no more sound voices");
    return 0;
  }
  // A position of zero relative to the listener keeps the mono sound centred wherever the listener
  // is.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Settle(source, settings);
  // The offset is in seconds within the attached buffer, so it follows AL_BUFFER and precedes the
  // play call.
  if (offsetSeconds > 0.0f) alSourcef(source, AL_SEC_OFFSET, std::min(offsetSeconds, clip.length()));
  alSourcePlay(source);
  // Map nodes are reused but ids move on, so an id kept after its voice ended finds nothing
  // instead of controlling a newer voice.
  const VoiceId id = nextVoice_++;
  if (spareVoices_.empty()) {
    voices_[id] = Voice{source, clip.pcm(), settings};
  } else {
    // A spare node saves an allocation for each sound. Its key may be changed only while it is
    // outside the map.
    auto node = std::move(spareVoices_.back());
    spareVoices_.pop_back();
    node.key() = id;
    node.mapped() = Voice{source, clip.pcm(), settings};
    voices_.insert(std::move(node));
  }
  return id;
}

void OpenAlAudio::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  if (auto it = voices_.find(voice); it != voices_.end() && Bind()) {
    // Kept as well as applied, because SetBusVolume later works from the stored settings.
    it->second.settings = settings;
    Settle(it->second.source, settings);
  }
}

void OpenAlAudio::PauseVoice(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end() && Bind()) alSourcePause(it->second.source);
}

void OpenAlAudio::ResumeVoice(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end() && Bind()) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // Playing a source that is already playing restarts it from the beginning, and a stopped one
    // would sound again, so only a paused source is resumed.
    if (state == AL_PAUSED) alSourcePlay(it->second.source);
  }
}

void OpenAlAudio::StopVoice(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Bind()) return;
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
  SpareVoice(it);
}

// The caller deletes the OpenAL source first, as the handle is wiped here. The next iterator is
// taken before the extraction, which invalidates only the one extracted, so FreeFinishedVoices can
// continue its loop.
std::unordered_map<VoiceId, OpenAlAudio::Voice>::iterator OpenAlAudio::SpareVoice(
    std::unordered_map<VoiceId, Voice>::iterator it) {
  const auto next = std::next(it);
  spareVoices_.push_back(voices_.extract(it));
  spareVoices_.back().mapped() = Voice{};  // lets go of its samples: their buffer may be freed
  return next;
}

// Reads back the voice's volume times its bus volume; the master volume is not included.
float OpenAlAudio::voiceGain(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Bind()) return 0.0f;
  ALfloat gain = 0.0f;
  alGetSourcef(it->second.source, AL_GAIN, &gain);
  return gain;
}

// An unknown id counts as Stopped, as does a source that has not been played. AudioSource::UnPause
// relies on this to start a new voice when the old one is gone.
VoiceState OpenAlAudio::voiceState(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Bind()) return VoiceState::Stopped;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::Playing;
  if (state == AL_PAUSED) return VoiceState::Paused;
  return VoiceState::Stopped;
}

}  // namespace lr
