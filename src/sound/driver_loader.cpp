// Loading of the driver by the replay program: its block on the heap, and the install and
// uninstall entries.
#include <new>
#include <type_traits>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "sound/sound_driver.h"
#include "sound/sound_state.h"

namespace sound {
namespace {

constexpr std::size_t kDriverBlockBytes = 1056;
static_assert(sizeof(SoundDriver) <= kDriverBlockBytes);
static_assert(std::is_trivially_destructible_v<SoundDriver>);

struct LoadedDriver {
  void* block = nullptr;
  SoundDriver* driver = nullptr;
};

LoadedDriver loaded;

}  // namespace

void installSoundDriver() {
  loaded = {};
  loaded.block = dos::allocate(kDriverBlockBytes);
  if (!loaded.block) return;
  loaded.driver = new (loaded.block) SoundDriver{};
  installEntry(*loaded.driver, soundMachine());
}

void forgetSoundDriver() { loaded = {}; }

void removeSoundDriver() {
  if (!loaded.driver) return;
  uninstallEntry(*loaded.driver, soundMachine());
  dos::release(loaded.block);
  loaded = {};
}

}  // namespace sound
