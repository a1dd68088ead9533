/*
 * Holds the machine that the sound area works on; resetState must run before soundMachine, as the
 * pointer is null until then.
 */
#include "sound/sound_state.h"

#include "sound/clip_playback.h"
#include "sound/hot_key_poll.h"
#include "sound/sound_driver.h"

namespace sound {
namespace {

machine::Machine* driverMachine = nullptr;

}  // namespace

void resetState(machine::Machine& machine) {
  driverMachine = &machine;
  forgetSoundDriver();
  resetClipPlayback();
  setHotKeyPoll(nullptr);
}

machine::Machine& soundMachine() { return *driverMachine; }

}  // namespace sound
