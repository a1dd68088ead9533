#pragma once
// The demo's sounds, synthesised: an engine run-up, a warning horn and an alert chime.

#include <cstdint>
#include <vector>

namespace demo {

inline constexpr int kSoundRate = 22050;

std::vector<float> engineSound();
std::vector<float> hornSound();
std::vector<float> chimeSound();

// A 16-bit mono WAV file of samples at kSoundRate.
std::vector<std::uint8_t> wavFile(const std::vector<float>& samples);
// Raw unsigned 8-bit samples, as a clip's source at kSoundRate.
std::vector<std::uint8_t> rawSamples(const std::vector<float>& samples);

}  // namespace demo
