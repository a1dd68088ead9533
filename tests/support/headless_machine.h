#pragma once
// A machine on the headless host inside the test process: keys from a script, virtual time,
// pages read directly. The state of every program the test links (program_resets.h) starts
// afresh with it, by the programs' own resets, as in a program that has just started; in a
// test of the platform alone, the platform's state does.
// A run ends as a program's run ends, through the session, except that in place of the
// process exit it throws RunEnded.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/host/headless_host.h"
#include "platform/host/session.h"
#include "platform/machine/machine.h"

namespace support {

struct RunEnded {
  int exitCode;
};

class HeadlessMachine {
 public:
  explicit HeadlessMachine(std::string_view keyScript = "");
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  machine::Machine& machine() { return session_->machine(); }
  host::HeadlessHost& host() { return *host_; }
  std::uint8_t pixel(int page, int x, int y) const { return session_->machine().video().page(page)[y][x]; }
  void advanceMs(std::uint64_t ms) { host_->advanceMs(machine(), ms); }

 private:
  host::HeadlessHost* host_ = nullptr;  // the session's
  std::unique_ptr<host::Session> session_;
};

}  // namespace support
