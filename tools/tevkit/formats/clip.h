#pragma once
// Clip files: raw unsigned 8-bit samples played at the rate that the sound index's rate
// word W gives: rate byte AL = low 8 bits of W * 100 / 6000, sample rate 1193182 / (AL + 100)
// Hz. Sources are WAV files (PCM 8 or 16 bits, mono or stereo) or raw 8-bit samples at a
// given rate, resampled to the clip's rate.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tevkit::clip {

// The sample rate of a rate word, in whole hertz as a WAV file states it.
int sampleRate(unsigned rateWord);

struct Audio {
  int rate = 0;
  std::vector<float> samples;  // mono, -1 to 1
};

bool readWav(std::span<const std::uint8_t> bytes, Audio& audio, std::string* error);
// The samples at `ratio` times their rate, through the resampler at its medium quality;
// false when it fails.
bool resample(std::vector<float>& samples, double ratio, std::string* error);
Audio rawAudio(std::span<const std::uint8_t> bytes, int rate);
// The clip's bytes at the rate word's rate, at most the first 64000 that play (*cut, when
// given, tells whether the sound was longer); false when the resampler fails.
bool makeClip(const Audio& audio, unsigned rateWord, std::vector<std::uint8_t>& clip, std::string* error,
              bool* cut = nullptr);
// A mono PCM WAV file of samples already in their bytes: 8 bits unsigned or 16 bits signed.
std::vector<std::uint8_t> monoWav(std::span<const std::uint8_t> sampleBytes, std::uint32_t rate, int bitsPerSample);
// An 8-bit mono WAV file of a clip at its rate word's rate.
std::vector<std::uint8_t> clipWav(std::span<const std::uint8_t> clip, unsigned rateWord);

}  // namespace tevkit::clip
