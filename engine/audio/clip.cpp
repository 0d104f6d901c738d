// Audio clips and the ways to combine them.

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>

#include "engine/audio/pcm16.h"
#include "platform/audio.h"

namespace lr {
namespace {

// Builds and combines mono clips held as shared, read-only float samples. The combining functions
// read a clip through samples(), build a new vector and wrap it in a new AudioClip, so copies of
// the old clip are unaffected. A clip from MadeInBackground has no samples of its own yet: the
// first read through data() waits for the batch's worker and keeps the result for all copies. The
// worker also makes the 16-bit form, which the sound device code would otherwise have to convert
// when it first plays the clip.
const std::vector<float> kNoSamples;

std::size_t SamplesFor(float seconds, int rate) {
  return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(rate)));
}

}  // namespace

// Without a library call a sample: the music's samples convert in about a millisecond.
// In double the half added is exact for every float below 2^24, so the truncation is too.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Half is added away from zero before the cast truncates: 0.5 scales to 16383.5 and gives
    // 16384, and -0.5 gives -16384. The clamp keeps results within -32767 to 32767, so the cast to
    // 16 bits cannot overflow.
    const double scaled = static_cast<double>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    out[i] = static_cast<std::int16_t>(static_cast<int>(scaled + std::copysign(0.5, scaled)));
  }
  return out;
}

// A rate below 1 becomes 1, so length() never divides by zero. The 16-bit samples start empty,
// which tells later code to convert.
AudioClip::AudioClip(std::vector<float> samples, int sampleRate)
    : data_(std::make_shared<const Pcm>(Pcm{std::move(samples), std::max(1, sampleRate), {}})) {}

namespace {

// The worker of one batch, joined when the last clip of the batch goes.
struct Worker {
  std::thread thread;
  // Destroying a joinable std::thread ends the program, so the join is required. Dropping the
  // batch's last clip can therefore block until every make has run.
  ~Worker() {
    if (thread.joinable()) thread.join();
  }
};

}  // namespace

// Shared by the clip's copies; only the main thread reads it.
struct AudioClip::Making {
  std::future<AudioClip> made;
  std::shared_ptr<Worker> worker;
  std::shared_ptr<const Pcm> pcm;
  bool done = false;
};

// Clips come back at once, in the order of `makes`, each tied to its own promise. An empty
// function yields an empty clip. The thread's lambda must not hold `worker`: if it had the last
// reference, the thread would try to join itself.
std::vector<AudioClip> AudioClip::MadeInBackground(std::vector<std::function<AudioClip()>> makes) {
  std::vector<AudioClip> clips(makes.size());
  std::vector<std::promise<AudioClip>> promises(makes.size());
  auto worker = std::make_shared<Worker>();
  for (std::size_t i = 0; i < clips.size(); ++i) {
    clips[i].making_ = std::make_shared<Making>();
    clips[i].making_->made = promises[i].get_future();
    clips[i].making_->worker = worker;
  }
  const auto makeAll = [](std::vector<std::function<AudioClip()>>& makes, std::vector<std::promise<AudioClip>>& promises) {
    for (std::size_t i = 0; i < makes.size(); ++i) {
      // An exception is handed to the clip that caused it and comes out of that clip's first read;
      // the remaining makes still run.
      try {
        AudioClip made = makes[i] ? makes[i]() : AudioClip();
        if (made.data_ && made.data_->samples16.empty() && !made.data_->samples.empty())
          made.data_ = std::make_shared<const Pcm>(
              Pcm{made.data_->samples, made.data_->sampleRate, ToPcm16(made.data_->samples)});
        promises[i].set_value(std::move(made));
      } catch (...) {
        promises[i].set_exception(std::current_exception());
      }
    }
  };
  try {
    worker->thread = std::thread(
        [makeAll, makes, promises = std::move(promises)]() mutable { makeAll(makes, promises); });
  } catch (const std::system_error&) {  // no thread to be had: made here, now
    // The first promises were moved into the lambda and died with it, so their futures are broken.
    // Fresh ones replace them before anything is made.
    std::vector<std::promise<AudioClip>> here(makes.size());
    for (std::size_t i = 0; i < clips.size(); ++i) clips[i].making_->made = here[i].get_future();
    makeAll(makes, here);
  }
  return clips;
}

const std::shared_ptr<const Pcm>& AudioClip::data() const {
  if (!making_) return data_;
  if (!making_->done) {
    // A future gives its value only once, so the pointer is stored and `done` set for later reads.
    // The inner data() call also resolves a clip that was itself made in the background.
    making_->pcm = making_->made.get().data();
    making_->done = true;
  }
  return making_->pcm;
}

float AudioClip::length() const {
  return data() ? static_cast<float>(data()->samples.size()) / static_cast<float>(data()->sampleRate) : 0.0f;
}

// Returns a reference, so a clip without data needs a vector that outlives the call.
const std::vector<float>& AudioClip::samples() const { return data() ? data()->samples : kNoSamples; }

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

float AudioClip::Rms() const {
  if (empty()) return 0.0f;
  // Summed in double, so that small squares are not lost as the total grows over a long clip.
  double sum = 0.0;
  for (float s : samples()) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(sampleCount())));
}

AudioClip MixClips(const std::vector<MixPart>& parts, float totalSeconds) {
  // The first part with samples sets the output rate; kSynthRate is used when none has any.
  int rate = kSynthRate;
  for (const MixPart& p : parts)
    if (!p.clip.empty()) {
      rate = p.clip.sampleRate();
      break;
    }
  std::size_t total = SamplesFor(totalSeconds, rate);
  // A positive totalSeconds fixes the length, cutting parts that run past it and leaving silence
  // after shorter ones. Otherwise the length comes from the parts.
  if (totalSeconds <= 0.0f)
    for (const MixPart& p : parts) total = std::max(total, SamplesFor(p.start, rate) + p.clip.sampleCount());
  std::vector<float> out(total, 0.0f);
  for (const MixPart& p : parts) {
    // Parts made at another rate are read at this one's by nearest sample.
    const double step = static_cast<double>(p.clip.sampleRate()) / rate;
    const auto& in = p.clip.samples();
    const std::size_t offset = SamplesFor(p.start, rate);
    for (std::size_t i = offset; i < total; ++i) {
      // The index is truncated: a 22050 Hz part in a 44100 Hz mix has step 0.5, so output sample 3
      // reads input 1.
      const auto j = static_cast<std::size_t>(static_cast<double>(i - offset) * step);
      if (j >= in.size()) break;
      out[i] += in[j] * p.gain;
    }
  }
  // Clamped only after all parts are added, so loud parts of opposite sign can still cancel.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return AudioClip(std::move(out), rate);
}

AudioClip JoinClips(const std::vector<AudioClip>& clips) {
  std::vector<MixPart> parts;
  float at = 0.0f;
  for (const AudioClip& c : clips) {
    parts.push_back(MixPart{c, at, 1.0f});
    at += c.length();
  }
  return MixClips(parts, at);
}

AudioClip RepeatClip(const AudioClip& clip, int times) {
  std::vector<float> out;
  // A negative count becomes 0 before the conversion to an unsigned size; the result is then an
  // empty clip.
  out.reserve(clip.sampleCount() * static_cast<std::size_t>(std::max(0, times)));
  for (int i = 0; i < times; ++i) out.insert(out.end(), clip.samples().begin(), clip.samples().end());
  return AudioClip(std::move(out), clip.sampleRate());
}

AudioClip ScaleClip(const AudioClip& clip, float gain) {
  std::vector<float> out(clip.samples());
  for (float& s : out) s = std::clamp(s * gain, -1.0f, 1.0f);
  return AudioClip(std::move(out), clip.sampleRate());
}

AudioClip NormalizeClip(const AudioClip& clip, float peak) {
  const float now = clip.Peak();
  // A peak of 0.5 raised to 0.9 needs a gain of 1.8. A silent clip is returned unchanged, as its
  // gain would divide by zero.
  return now > 0.0f ? ScaleClip(clip, peak / now) : clip;
}

AudioClip FadeClip(const AudioClip& clip, float fadeInSeconds, float fadeOutSeconds) {
  std::vector<float> out(clip.samples());
  const std::size_t in = std::min(out.size(), SamplesFor(fadeInSeconds, clip.sampleRate()));
  const std::size_t fade = std::min(out.size(), SamplesFor(fadeOutSeconds, clip.sampleRate()));
  // With four samples the gains are 0, 0.25, 0.5 and 0.75, and the fade out mirrors them from the
  // end, so the last sample is silent. Where the fades overlap, both gains apply. A zero-length
  // fade skips its loop and so the division.
  for (std::size_t i = 0; i < in; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return AudioClip(std::move(out), clip.sampleRate());
}

}  // namespace lr
