// Sound through SDL on a machine where no device opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/sdl_audio.h"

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

}  // namespace
