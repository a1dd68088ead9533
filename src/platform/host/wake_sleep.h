#pragma once
// How a real-time host sleeps: until one of the descriptors it watches is readable (the
// window system's connection, the machine's wake, a child's end), a signal comes, or the
// time is up.

#include <cstdint>
#include <span>

namespace host {

struct Watched {
  int descriptor = -1;  // below 0: passed over
  bool readable = false;
};

// Sleeps for up to `ns` (-1: no limit); afterwards each entry says whether it is readable.
void sleepWatching(std::span<Watched> watched, std::int64_t ns);

// The longest sleep of a wait that has no wake descriptor to be woken by, so that a request
// to end is still seen soon.
inline constexpr std::int64_t kLongestBlindSleepNs = 100'000'000;

}  // namespace host
