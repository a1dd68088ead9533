// The host of a child program drawing into its parent's window.
#include <time.h>

#include "platform/host/sdl_host.h"
#include "platform/host/sdl_real_time_host.h"

namespace host {
namespace {

// How often a waiting child looks at the shared keyboard buffer.
constexpr std::int64_t kKeyLookNs = 5'000'000;

// The parent's host shows the shared screen and fills the shared keyboard buffer; here
// there is nothing to take in or show, only time to keep and keys to notice.
class SdlChildHost : public RealTimeHost {
 protected:
  void serveEvents(machine::Machine&, KeysGo) override {}
  void sleepMs(int ms) override {
    const timespec pause{0, static_cast<long>(ms) * 1'000'000};
    nanosleep(&pause, nullptr);
  }
  std::int64_t nsUntilHostWork() const override { return kKeyLookNs; }
};

}  // namespace

std::unique_ptr<machine::HostInterface> createSdlChildHost() { return std::make_unique<SdlChildHost>(); }

}  // namespace host
