#pragma once
// A machine on the headless host inside the test process: keys from a script, virtual time,
// pages read directly. Both programs' state, in every area, starts afresh with it, as in a
// program that has just started. The end of a run (script exhausted) throws RunEnded
// instead of ending the test process.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/host/headless_host.h"
#include "platform/machine/machine.h"

namespace support {

struct RunEnded {
  int exitCode;
};

class HeadlessMachine {
 public:
  explicit HeadlessMachine(std::string_view keyScript = "");
  ~HeadlessMachine();
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  machine::Machine& machine() { return *machine_; }
  host::HeadlessHost& host() { return *host_; }
  std::uint8_t pixel(int page, int x, int y) const { return machine_->video().page(page)[y][x]; }
  void advanceMs(std::uint64_t ms) { host_->advanceMs(*machine_, ms); }

 private:
  std::unique_ptr<machine::Machine> machine_;
  std::unique_ptr<host::HeadlessHost> host_;
};

}  // namespace support
