// Loading of the driver by the replay program: its block on the heap, the sound hardware
// listening to the ports, and the install and uninstall entries.
#include <memory>
#include <new>
#include <type_traits>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "sound/sound_driver.h"
#include "sound/synthesis.h"

namespace sound {
namespace {

constexpr std::size_t kDriverBlockBytes = 1056;
static_assert(sizeof(SoundDriver) <= kDriverBlockBytes);
static_assert(std::is_trivially_destructible_v<SoundDriver>);

struct LoadedDriver {
  void* block = nullptr;
  SoundDriver* driver = nullptr;
  // The machine's port observer owns the synthesis; it goes with the machine.
  std::weak_ptr<SoundSynthesis> synthesis;
};

LoadedDriver loaded;

}  // namespace

void installSoundDriver() {
  machine::Machine& machine = machine::active();
  loaded = {};
  loaded.block = dos::allocate(kDriverBlockBytes);
  if (!loaded.block) return;
  loaded.driver = new (loaded.block) SoundDriver{};
  auto synthesis = std::make_shared<SoundSynthesis>(machine);
  loaded.synthesis = synthesis;
  machine.ports().setWriteObserver([synthesis](std::uint16_t port, std::uint8_t value, std::uint64_t clock) {
    synthesis->portWritten(port, value, clock);
  });
  installEntry(*loaded.driver, machine);
}

void removeSoundDriver() {
  if (!loaded.driver) return;
  machine::Machine& machine = machine::active();
  uninstallEntry(*loaded.driver, machine);
  if (const auto synthesis = loaded.synthesis.lock()) {
    synthesis->finish();
    machine.ports().setWriteObserver({});
  }
  dos::release(loaded.block);
  loaded = {};
}

}  // namespace sound
