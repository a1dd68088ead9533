#include "sound/sound_state.h"

#include "sound/clip_playback.h"
#include "sound/hot_key_poll.h"
#include "sound/sound_driver.h"

namespace sound {

void resetState() {
  forgetSoundDriver();
  resetClipPlayback();
  setHotKeyPoll(nullptr);
}

}  // namespace sound
