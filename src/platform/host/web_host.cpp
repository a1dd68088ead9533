// The host of a program in a page: page 0 on the canvas, the page's keyboard, Web Audio,
// real time from the page's clock. A wait suspends the program's stack and lets the page
// run; the program goes on when its time has come or a key was typed. A child program
// (the test) runs while its parent is suspended and has a host of its own like it, so the
// wait for a child is never served here.
#include <algorithm>
#include <cstdio>

#include "platform/host/real_time_host.h"
#include "platform/host/sdl_real_time.h"
#include "platform/host/web_audio.h"
#include "platform/host/web_keys.h"
#include "platform/host/web_page.h"
#include "platform/host/web_screen.h"
#include "platform/host/window_host.h"
#include "platform/machine/machine.h"

namespace host {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
// The page shows frames at this rate, and a program busy between two waits lets the page
// run this often, so that its keys come in and its frames are seen.
constexpr std::int64_t kFramePeriodNs = 1'000'000'000 / 60;

class WebHost : public RealTimeHost {
 public:
  void queueAudio(std::span<const float> samples, double sampleRate) override { audio_.queue(samples, sampleRate); }
  void finishAudio() override { audio_.flush(); }
  std::optional<machine::ClockReading> readRealTimeClock(machine::Machine&) override { return localTimeOfDay(); }

 private:
  void serveEvents(machine::Machine& machine, KeysGo keys) override;
  void sleep(machine::Machine& machine, std::int64_t ns, int alsoWatched) override;
  std::int64_t nsUntilHostWork(machine::Machine& machine) const override;

  WebScreen screen_;
  WebAudio audio_;
  std::int64_t nextFrameNs_ = 0;
  std::int64_t lastYieldNs_ = 0;
};

void WebHost::serveEvents(machine::Machine& machine, KeysGo keys) {
  char code[32];
  char key[16];
  for (int got; (got = tev_web_next_key(code, sizeof code, key, sizeof key)) != 0;) {
    const auto entry = keyEntryOf({code, key, got == 2});
    if (!entry) continue;
    if (keys == KeysGo::ToChild)
      machine.keyboard().putInBuffer(*entry);
    else
      machine.keyboard().press(*entry);
  }
  const std::int64_t now = monotonicNs();
  if (now >= nextFrameNs_ && screen_.behind(machine.video())) {
    screen_.present(machine.video());
    nextFrameNs_ = now + kFramePeriodNs;
  }
  if (now - lastYieldNs_ >= kFramePeriodNs) sleep(machine, 0, -1);
}

// A key ends the page's sleep, and nothing else asks a program in a page to end: a wait with
// no time of its own sleeps until a key comes.
void WebHost::sleep(machine::Machine&, std::int64_t ns, int) {
  audio_.flush();
  tev_web_sleep(ns < 0 ? -1 : static_cast<int>((ns + kNsPerMs - 1) / kNsPerMs));
  lastYieldNs_ = monotonicNs();
}

std::int64_t WebHost::nsUntilHostWork(machine::Machine& machine) const {
  std::int64_t soonest = audio_.nsUntilHungry();
  if (screen_.behind(machine.video())) {
    const std::int64_t untilFrame = std::max<std::int64_t>(nextFrameNs_ - monotonicNs(), 0);
    soonest = soonest < 0 ? untilFrame : std::min(soonest, untilFrame);
  }
  return soonest;
}

}  // namespace

std::unique_ptr<machine::HostInterface> createWindowHost(const char*, std::string*) {
  return std::make_unique<WebHost>();
}

// The parent is suspended while its child runs: the child takes the page's keys and shows
// the screen itself.
std::unique_ptr<machine::HostInterface> createWindowChildHost() { return std::make_unique<WebHost>(); }

}  // namespace host
