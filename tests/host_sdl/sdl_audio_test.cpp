// Sound through SDL on a machine where no device opens.
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/sdl_audio.h"
#include "platform/host/sdl_real_time.h"
#include "support/temp_directory.h"

namespace {

TEST(SdlAudio, WithoutADeviceTheRunGoesOnSilentAndSaysSoInOneLine) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:99", 1);  // a card no machine has
  testing::internal::CaptureStderr();
  {
    host::SdlAudio audio;
    const std::vector<float> samples(480, 0.25f);
    for (int i = 0; i < 3; ++i) audio.queue(samples, 48000);
  }
  const std::string told = testing::internal::GetCapturedStderr();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("AUDIODEV");
  EXPECT_EQ(told.find("ALSA lib"), std::string::npos) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_NE(told.find(": sound is off: "), std::string::npos) << told;
}

// Through a long silence the device rests; the next sound wakes it and is heard whole, from
// its first sample. The sound comes a piece at a time, as the machine makes it, and SDL's
// disk driver writes what the device plays.
TEST(SdlAudio, AClipAfterALongSilenceIsHeardFromItsFirstSample) {
  support::TempDirectory directory;
  const std::string played = (directory.path() / "played.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  constexpr int kRate = 48000, kPiece = 240;  // 5 ms
  std::vector<float> clip(kRate / 25);        // 40 ms of 1 kHz
  for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = 0.5f * static_cast<float>(std::sin(i * 2 * M_PI / 48));
  {
    host::SdlAudio audio;
    // Pieces of sound at their pace, then silence until the device rests.
    const auto play = [&audio](const std::vector<float>& sound) {
      const std::vector<float> silence(kPiece, 0.0f);
      std::int64_t due = host::monotonicNs();
      const std::int64_t patience = due + 10'000'000'000;
      for (std::size_t at = 0; host::monotonicNs() < patience; at += kPiece) {
        audio.queue(at < sound.size() ? std::span(sound).subspan(at, kPiece) : std::span(silence), kRate);
        audio.serve();
        if (audio.resting()) break;
        due += 5'000'000;
        const timespec until{static_cast<time_t>(due / 1'000'000'000), static_cast<long>(due % 1'000'000'000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
      }
      return audio.resting();
    };
    ASSERT_TRUE(play({})) << "the device rests after the silence of a starting program";
    ASSERT_TRUE(play(clip)) << "the clip played, the device rests again";
  }  // the driver's file is written out as the device closes
  std::ifstream in(played, std::ios::binary);
  std::vector<float> samples;
  for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
  const auto loud = [](float sample) { return std::fabs(sample) > 0.1f; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
  ASSERT_NE(first, samples.end()) << "the clip is heard";
  EXPECT_GE(samples.rend() - last - (first - samples.begin()), static_cast<long>(clip.size()) - 48)
      << "from its first cycle to its last";
  EXPECT_GT(*std::max_element(first, samples.end()), 0.45f);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
