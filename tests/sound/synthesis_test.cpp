// The sound as the host receives it, captured through the headless host's WAV output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "driver_harness.h"
#include "platform/host/wav_writer.h"
#include "sound/sound_driver.h"
#include "sound/synthesis.h"
#include "support/temp_directory.h"

namespace {

using namespace soundtest;

constexpr std::uint8_t kSpeaker = sound::request::PlaySpeaker;
constexpr std::uint8_t kConverter = sound::request::PlayConverter;

struct Wav {
  int rate = 0;
  std::vector<std::int16_t> samples;
};

Wav readWav(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Wav wav;
  if (bytes.size() < 44) return wav;
  wav.rate = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
    wav.samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
  return wav;
}

// Runs `act` on a machine with the driver installed and returns the sound it made.
template <typename Act>
Wav capture(Act act) {
  support::TempDirectory directory;
  const auto path = directory.path() / "out.wav";
  support::HeadlessMachine m;
  m.host().setAudioOutput(std::make_unique<host::WavWriter>(path.string()));
  sound::installSoundDriver();
  act(m);
  sound::removeSoundDriver();
  m.host().setAudioOutput(nullptr);
  return readWav(path);
}

// Plays the clip, then lets 100 ms of silence follow.
Wav captureClip(std::uint8_t device, std::uint8_t rate, const std::vector<std::uint8_t>& samples) {
  return capture([&](support::HeadlessMachine& m) {
    m.advanceMs(50);
    play(m.machine(), device, rate, placeClip(m.machine(), samples), static_cast<std::uint16_t>(samples.size()));
    runUntilIdle(m.machine());
    m.advanceMs(100);
  });
}

int peak(const std::vector<std::int16_t>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(SoundSynthesis, NothingSoundsWhileNothingPlays) {
  const Wav wav = capture([](support::HeadlessMachine& m) { m.advanceMs(1000); });
  EXPECT_EQ(wav.rate, sound::kOutputRate);
  EXPECT_NEAR(static_cast<double>(wav.samples.size()), 48000.0, 480.0);  // the sound keeps time
  EXPECT_EQ(peak(wav.samples), 0);
}

TEST(SoundSynthesis, SquareWaveClipSoundsAtItsFundamentalOnBothDevices) {
  struct Case {
    std::uint8_t device, rate;
  };
  for (const Case c : {Case{kSpeaker, 0}, Case{kSpeaker, 100}, Case{kConverter, 0}, Case{kConverter, 100}}) {
    const double sampleRate = static_cast<double>(machine::kPitClockHz) / (100 + c.rate);
    std::vector<std::uint8_t> samples;
    while (samples.size() < static_cast<std::size_t>(sampleRate / 2))  // half a second, 12 samples a cycle
      samples.push_back(samples.size() % 12 < 6 ? 0x30 : 0xD0);
    const Wav wav = captureClip(c.device, c.rate, samples);

    // Rising zero crossings over the middle of the clip, which starts 50 ms in.
    const std::size_t from = 48000 / 20 + 48000 / 10, to = from + 48000 / 4;
    ASSERT_GT(wav.samples.size(), to);
    int crossings = 0;
    for (std::size_t i = from; i < to; ++i) crossings += wav.samples[i - 1] < 0 && wav.samples[i] >= 0;
    const double expected = sampleRate / 12 / 4;  // cycles in a quarter second
    EXPECT_NEAR(crossings, expected, 2.0) << "device " << int{c.device} << " rate " << int{c.rate};
    EXPECT_GT(peak(wav.samples, from, to), 6000) << "device " << int{c.device} << " rate " << int{c.rate};
  }
}

TEST(SoundSynthesis, ClipsOfOneLevelAreSilentAtTheirStartsAndEnds) {
  for (const std::uint8_t device : {kSpeaker, kConverter})
    for (const std::uint8_t level : {0x80, 0xE0, 0x10}) {
      // Three clips, the rate changing between them.
      const Wav wav = capture([&](support::HeadlessMachine& m) {
        const std::vector<std::uint8_t> samples(3000, level);
        const machine::FarPointer clip = placeClip(m.machine(), samples);
        for (const std::uint8_t rate : {0, 100, 100, 0}) {
          m.advanceMs(20);
          play(m.machine(), device, rate, clip, 3000);
          runUntilIdle(m.machine());
        }
        m.advanceMs(100);
      });
      EXPECT_GT(wav.samples.size(), 48000u * 15 / 10);
      EXPECT_LT(peak(wav.samples), 100) << "device " << int{device} << " level " << int{level};
    }
}

TEST(SoundSynthesis, SameClipGivesTheSameSound) {
  std::vector<std::uint8_t> samples;
  for (int i = 0; i < 3000; ++i) samples.push_back(static_cast<std::uint8_t>(i * 37 % 251));
  const Wav first = captureClip(kSpeaker, 30, samples);
  const Wav second = captureClip(kSpeaker, 30, samples);
  EXPECT_GT(peak(first.samples), 1000);
  EXPECT_EQ(first.samples, second.samples);
}

}  // namespace
