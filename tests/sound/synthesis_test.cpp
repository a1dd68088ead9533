// The sound as the host receives it, captured through the headless host's WAV output.
#include <gtest/gtest.h>

#include <fftw3.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

#include "driver_harness.h"
#include "platform/host/headless_host.h"
#include "platform/host/wav_writer.h"
#include "sound/sound_driver.h"
#include "support/temp_directory.h"

namespace {

using namespace soundtest;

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
  m.machine().finishSound();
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
  EXPECT_EQ(wav.rate, host::kAudioOutRate);
  EXPECT_NEAR(static_cast<double>(wav.samples.size()), 48000.0, 480.0);  // the sound keeps time
  EXPECT_EQ(peak(wav.samples), 0);
}

TEST(SoundSynthesis, SquareWaveClipSoundsAtItsFundamentalOnBothDevices) {
  struct Case {
    std::uint8_t device, rate;
  };
  for (const Case c : {Case{sound::request::PlaySpeaker, 0}, Case{sound::request::PlaySpeaker, 100},
                       Case{sound::request::PlayConverter, 0}, Case{sound::request::PlayConverter, 100}}) {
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
  for (const std::uint8_t device : {sound::request::PlaySpeaker, sound::request::PlayConverter})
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
  const Wav first = captureClip(sound::request::PlaySpeaker, 30, samples);
  const Wav second = captureClip(sound::request::PlaySpeaker, 30, samples);
  EXPECT_GT(peak(first.samples), 1000);
  EXPECT_EQ(first.samples, second.samples);
}

// The strongest line of the spectrum outside the tone's own, in dB below the tone, over a
// Blackman-Harris window (side lobes 92 dB down) of the WAV.
double spurDbBelowTone(const std::vector<std::int16_t>& samples, std::size_t from, double toneHz, double* spurHz) {
  constexpr int kSize = 16384;
  std::vector<double> in(kSize);
  for (int i = 0; i < kSize; ++i) {
    const double phase = 2 * std::numbers::pi * i / (kSize - 1);
    const double window =
        0.35875 - 0.48829 * std::cos(phase) + 0.14128 * std::cos(2 * phase) - 0.01168 * std::cos(3 * phase);
    in[i] = window * samples[from + static_cast<std::size_t>(i)];
  }
  std::vector<fftw_complex> out(kSize / 2 + 1);
  fftw_plan plan = fftw_plan_dft_r2c_1d(kSize, in.data(), out.data(), FFTW_ESTIMATE);
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  const double binHz = static_cast<double>(host::kAudioOutRate) / kSize;
  const auto toneBin = static_cast<long>(std::lround(toneHz / binHz));
  double tone = 0, spur = 0;
  for (long k = 0; k <= kSize / 2; ++k) {
    const double power = out[k][0] * out[k][0] + out[k][1] * out[k][1];
    if (std::labs(k - toneBin) <= 8) {
      tone = std::max(tone, power);
    } else if (k * binHz >= 40 && power > spur) {  // the baseline's own low end aside
      spur = power;
      *spurHz = k * binHz;
    }
  }
  return 10 * std::log10(tone / spur);
}

// Ticks that only end their interrupt are served at once unless port writes are observed:
// the sound, the clock and the count of ticks are those of ticks served one by one, also
// where a clip ends high and the silence after it fades.
TEST(SoundSynthesis, IdleTicksServedAtOnceSoundAsTicksServedOneByOne) {
  const auto run = [](bool observed) {
    std::uint64_t ticks = 0, clock = 0;
    const Wav wav = capture([&](support::HeadlessMachine& m) {
      if (observed) m.machine().ports().setWriteObserver([](std::uint16_t, std::uint8_t, std::uint64_t) {});
      m.advanceMs(30);
      std::vector<std::uint8_t> square(620);
      for (std::size_t i = 0; i < square.size(); ++i) square[i] = i / 20 % 2 ? 230 : 30;  // ends high
      for (const std::uint8_t device : {sound::request::PlaySpeaker, sound::request::PlayConverter}) {
        play(m.machine(), device, 20, placeClip(m.machine(), square), static_cast<std::uint16_t>(square.size()));
        runUntilIdle(m.machine());
        EXPECT_EQ(m.machine().ticksUntilChange(), machine::kNoTicks);
        m.advanceMs(150);
      }
      ticks = m.machine().interruptsServed();
      clock = m.machine().clock();
    });
    EXPECT_GT(peak(wav.samples), 1000);
    return std::tuple{wav.samples, ticks, clock};
  };
  EXPECT_EQ(run(false), run(true));
}

TEST(SoundSynthesis, ResamplingKeepsEverySpurAndImage70DbBelowAConverterTone) {
  // Tones of a whole number of samples a cycle, whose 8-bit samples lie within 0.005 of
  // the exact ones: the clip itself carries no distortion to be taken for the resampler's.
  struct Case {
    std::uint8_t rate;
    int samplesPerCycle;
  };
  // Rate byte 0 plays at 11 932 Hz: tones of 994 and 3 977 Hz; 100 at 5 966 Hz: 994 and
  // 1 989 Hz (its band ends below 3 kHz).
  for (const Case c : {Case{0, 12}, Case{0, 3}, Case{100, 6}, Case{100, 3}}) {
    const double sampleRate = static_cast<double>(machine::kPitClockHz) / (100 + c.rate);
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(sampleRate));  // one second
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::uint8_t>(
          std::lround(128 + 112 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / c.samplesPerCycle)));
    const Wav wav = captureClip(sound::request::PlayConverter, c.rate, samples);
    const double toneHz = sampleRate / c.samplesPerCycle;
    double spurHz = 0;
    const double below = spurDbBelowTone(wav.samples, 48000 * 3 / 10, toneHz, &spurHz);  // inside the clip
    EXPECT_GE(below, 70.0) << toneHz << " Hz at " << sampleRate << " Hz: " << spurHz << " Hz is only " << below
                           << " dB down";
  }
}

}  // namespace
