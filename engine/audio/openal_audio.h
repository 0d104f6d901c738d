#pragma once
// The Audio service on OpenAL Soft.
//
// Opening never fails the game: without a device (none there, a wrong name, a context the
// driver refuses) the service stays silent, says so once in the log, and every call is a
// cheap no-op; sources keep their own state regardless.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

namespace lr {

struct AudioOptions {
  std::string device;        // empty: the system's default device
  bool nullBackend = false;  // headless: OpenAL Soft's null back end (before any other OpenAL use)
};

class OpenAlAudio final : public Audio {
 public:
  explicit OpenAlAudio(const AudioOptions& options = {});
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  bool audible() const override { return context_ != nullptr; }
  void SetMasterVolume(float volume) override;
  float masterVolume() const override { return masterVolume_; }
  void SetBusVolume(AudioBus bus, float volume) override;
  float busVolume(AudioBus bus) const override { return busVolumes_[static_cast<std::size_t>(bus)]; }

  VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings, float offsetSeconds) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId voice) override;
  void ResumeVoice(VoiceId voice) override;
  void StopVoice(VoiceId voice) override;
  VoiceState voiceState(VoiceId voice) const override;
  std::size_t voiceCount() const override { return voices_.size(); }

  float voiceGain(VoiceId voice) const;  // what the device plays the voice at: its volume times its group's
  const std::string& deviceName() const { return deviceName_; }  // what was opened; empty when silent

 private:
  struct Buffer {
    std::weak_ptr<const Pcm> pcm;
    unsigned id = 0;
  };
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<const Pcm> pcm;  // keeps the buffer's samples while it plays
    VoiceSettings settings;          // as last given, so a group's volume can be applied again
  };

  bool Bind() const;                          // makes this service's context current
  unsigned BufferFor(const std::shared_ptr<const Pcm>& pcm);
  void FreeFinishedVoices();
  // Takes an ended voice out of the map, its entry kept for the next voice; the one after it.
  std::unordered_map<VoiceId, Voice>::iterator SpareVoice(std::unordered_map<VoiceId, Voice>::iterator it);
  void FreeUnusedBuffers();
  void Settle(unsigned source, const VoiceSettings& settings) const;
  void Warn(const std::string& what);          // once per service

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::string deviceName_;
  float masterVolume_ = 1.0f;
  std::array<float, kAudioBusCount> busVolumes_{1.0f, 1.0f};
  bool warned_ = false;
  VoiceId nextVoice_ = 1;
  std::unordered_map<VoiceId, Voice> voices_;
  // The map's entries of voices that ended, kept for the next ones: a sound started in play
  // (a swipe, a coin) makes no heap allocation.
  std::vector<std::unordered_map<VoiceId, Voice>::node_type> spareVoices_;
  std::unordered_map<const Pcm*, Buffer> buffers_;
};

}  // namespace lr
