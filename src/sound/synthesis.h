#pragma once
// What the PC speaker and the converter on the printer port make of the port writes.
// The speaker is driven by channel 2 in one-shot mode: each count written drops its output
// for that many clocks, heard only while port 61h connects it (bits 0 and 1). The converter
// sounds the byte last written to 378h. Each timer period (one sample) becomes the average
// level of the period, so the pulse carrier never reaches the output; that signal, freed of
// its constant part, is resampled to kOutputRate by SDL's audio stream and sent to the host.

#include <cstdint>
#include <vector>

namespace machine {
class Machine;
}

struct _SDL_AudioStream;

namespace sound {

inline constexpr int kOutputRate = 48000;

class SoundSynthesis {
 public:
  explicit SoundSynthesis(machine::Machine& machine);
  ~SoundSynthesis();
  SoundSynthesis(const SoundSynthesis&) = delete;
  SoundSynthesis& operator=(const SoundSynthesis&) = delete;

  // The ports' write observer.
  void portWritten(std::uint16_t port, std::uint8_t value, std::uint64_t clock);
  // Sends what the resampler still holds, up to the last tick.
  void finish();

 private:
  // One sound source: the level it had over each period, and how that is heard.
  struct Source {
    std::uint64_t area = 0;  // level times clocks since the period began
    std::uint64_t lastSampleClock = 0;
    std::uint64_t sampleBefore = 0;  // the latest sample clock before lastSampleClock
    bool sampled = false;
    bool hasSampleBefore = false;
    bool sounding = false;  // the previous period carried a sample
    float held = 0;  // level of the last period with a sample
    float baseline = 0;  // the slowly following constant part, which is not heard
    void noteSample(std::uint64_t clock);
    bool sampledIn(std::uint64_t start, std::uint64_t end) const;
    float heard(bool sampledNow, float level, float follow);
  };

  void integrateTo(std::uint64_t clock);
  void endPeriod(std::uint64_t clock);
  void emit(float value);
  void useStream(std::uint32_t period);
  void sendToHost();
  void drainStream();

  machine::Machine& machine_;
  // Speaker: output low in [lowFrom, lowUntil) while connected.
  bool speakerConnected_ = false;
  std::uint64_t lowFrom_ = 0, lowUntil_ = 0;
  std::uint8_t converterLevel_ = 0;
  Source speaker_, converter_;
  std::uint64_t integratedTo_ = 0;
  std::uint64_t periodStart_ = 0;
  bool started_ = false;
  std::uint32_t streamPeriod_ = 0;  // clocks per stream sample; 0 before the first fast tick
  std::uint64_t carriedClocks_ = 0;  // part of a long period not yet given a sample
  float follow_ = 0;  // coefficient of the baseline, for a cutoff near 20 Hz
  _SDL_AudioStream* stream_ = nullptr;
  std::vector<float> pending_;
  std::vector<std::int16_t> output_;
};

}  // namespace sound
