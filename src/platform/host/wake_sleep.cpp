#include "platform/host/wake_sleep.h"

#include <poll.h>
#include <time.h>

#include <array>

namespace host {

void sleepWatching(std::span<Watched> watched, std::int64_t ns) {
  std::array<pollfd, 4> descriptors{};
  std::size_t count = 0;
  for (const Watched& entry : watched)
    if (entry.descriptor >= 0 && count < descriptors.size()) descriptors[count++] = {entry.descriptor, POLLIN, 0};
  const timespec limit{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  // A signal ends the sleep (EINTR), and its handler has set what the wait looks at.
  const int ready = ppoll(descriptors.data(), count, ns < 0 ? nullptr : &limit, nullptr);
  std::size_t next = 0;
  for (Watched& entry : watched) {
    entry.readable = false;
    if (entry.descriptor < 0 || next >= count) continue;
    entry.readable = ready > 0 && (descriptors[next].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    ++next;
  }
}

}  // namespace host
