#include "shell/title.h"

#include "platform/pcx/toolkit.h"
#include "sound/clip_playback.h"

namespace shell {
namespace {

constexpr const char* kCommonLibrary = "tev.pdf";

}  // namespace

// Each step is paused for, so that the animation is seen on a machine that copies pictures at once.
void showTitle() {
  pcx::showLibraryImage(kCommonLibrary, "tit_01_r.pcx", 0, 0, 0);
  int buffer = 0;
  if (pcx::createImageBuffer(1, &buffer, pcx::kEga640x350, 640, 350) < 0) return;
  pcx::loadLibraryImageToBuffer(kCommonLibrary, "tit_04_r.pcx", buffer);
  for (int s = 0; s < kRevealSteps; ++s) {
    const int d = 2 * s;
    const int t = 15 + s;
    pcx::showImageBufferRegion(buffer, 320 - d, 174 - t, 320 - d, 174 - t, 324 + d, 175 + t, 0);
    sound::soundDelay(kRevealStepPause);
  }
  pcx::freeImageBuffer(buffer);
}

}  // namespace shell
