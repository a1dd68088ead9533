#include "platform/machine/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/machine/dos.h"
#include "platform/machine/dos_internal.h"

namespace machine {
namespace {

Machine* activeMachine = nullptr;

// The ROM holds no glyphs for codes 128-255 and the machine's text-mode font is not
// drawn by anything: both vectors start at blank tables.
constexpr std::uint8_t kBlankUpperGlyphs[1024] = {};
constexpr std::uint8_t kBlankGlyphs[2048] = {};

constexpr std::uint32_t kTicksPerDay = 0x1800B0;

std::unique_ptr<SharedMapping> createMapping() {
  auto mapping = SharedMapping::create();
  if (!mapping) {
    std::fputs("cannot create the machine's shared memory\n", stderr);
    std::abort();
  }
  return mapping;
}

}  // namespace

Machine::Machine()
    : ownMapping_(createMapping()),
      shared_(ownMapping_->state()),
      sharedDescriptor_(ownMapping_->descriptor()),
      video_(shared_.video),
      keyboard_(*this, shared_.keyboard),
      ports_(*this) {
  resetDevices();
}

Machine::Machine(SharedState& shared, int sharedDescriptor)
    : shared_(shared),
      sharedDescriptor_(sharedDescriptor),
      video_(shared_.video),
      keyboard_(*this, shared_.keyboard),
      ports_(*this) {
  resetDevices();
}

void Machine::resetDevices() {
  clock_ = shared_.clock.load(std::memory_order_acquire);  // a child goes on from its parent's time
  vectors_[vector::Timer] = {&Machine::biosTimerRoutine, nullptr, nullptr};
  vectors_[vector::UpperGlyphs] = {nullptr, nullptr, kBlankUpperGlyphs};
  vectors_[vector::Glyphs] = {nullptr, nullptr, kBlankGlyphs};
  // Channel 0 as the BIOS leaves it: count 0 (65536), 18.2 interrupts a second.
  out(port::PitControl, 0x36);
  out(port::PitCounter0, 0);
  out(port::PitCounter0, 0);
  nextInterruptClock_ = clock() + ports_.pit().interruptPeriod();
}

void Machine::biosTimerRoutine(Machine& machine, void*, Registers&) {
  machine.biosTickCount_ = (machine.biosTickCount_ + 1) % kTicksPerDay;
  machine.out(port::PicCommand, 0x20);
}

void Machine::interrupt(std::uint8_t number, Registers& registers) {
  const InterruptVector& target = vectors_[number];
  if (target.routine) target.routine(*this, target.context, registers);
}

std::uint64_t Machine::quietTicksAhead() const {
  const InterruptVector& timer = vectors_[vector::Timer];
  if (!timer.outlook || ports_.observed() || (ports_.picMask() & 0x01) != 0) return 0;
  return timer.outlook(timer.context).quiet;
}

std::uint64_t Machine::ticksUntilChange() const {
  const InterruptVector& timer = vectors_[vector::Timer];
  return timer.outlook ? std::max<std::uint64_t>(timer.outlook(timer.context).untilChange, 1) : 1;
}

std::uint64_t Machine::runTimerUntil(std::uint64_t target) {
  std::uint64_t served = 0;
  while (nextInterruptClock_ <= target) {
    const std::uint64_t due = nextInterruptClock_;
    if (const std::uint64_t quiet = quietTicksAhead(); quiet > 0) {
      // Their routine would only end each interrupt: the sound devices are told the ends at once.
      const std::uint64_t period = ports_.pit().interruptPeriod();
      const std::uint64_t count = std::min(quiet, (target - due) / period + 1);
      sound_.quietTicksEnded(due, period, count);
      clock_ = due + (count - 1) * period;
      nextInterruptClock_ = clock_ + period;
      served += count;
      continue;
    }
    clock_ = due;
    if ((ports_.picMask() & 0x01) == 0) {
      Registers registers;
      interrupt(vector::Timer, registers);
      ++served;
    }
    // A handler that programmed channel 0 anew has set the next interrupt itself.
    if (nextInterruptClock_ == due) nextInterruptClock_ += ports_.pit().interruptPeriod();
  }
  if (target > clock_) clock_ = target;
  std::uint64_t shared = shared_.clock.load(std::memory_order_acquire);
  while (shared < clock_ && !shared_.clock.compare_exchange_weak(shared, clock_)) {
  }
  interruptsServed_ += served;
  return served;
}

void Machine::catchUpWithSharedClock() { runTimerUntil(shared_.clock.load(std::memory_order_acquire)); }

void Machine::restartTimerPeriod() { nextInterruptClock_ = clock() + ports_.pit().interruptPeriod(); }

void Machine::waitForInterrupt() {
  endRunIfQuitRequested();
  host().waitForInterrupt(*this);
}

void Machine::waitUntilClock(std::uint64_t clock) {
  endRunIfQuitRequested();
  host().waitUntilClock(*this, clock);
}

void Machine::servicePoint() {
  endRunIfQuitRequested();
  host().poll(*this);
  endRunIfQuitRequested();
}

void Machine::endRunIfQuitRequested() {
  if (!shared_.quitRequested.load() || ending_) return;
  // Ended by a signal, the run says so after its teardown, as a shell expects: 128 + the signal.
  endRun(shared_.quitExitCode.load(), "");
}

void Machine::attachHost(HostInterface* host) {
  host_ = host;
  if (!host_) return;
  // DOS reads the battery clock once at boot; from then on the tick count is the time.
  if (const auto now = host_->readRealTimeClock(*this))
    setBiosTickCount(dos::biosTicksOf({now->hours, now->minutes, now->seconds, 0}));
}

void Machine::finishSound() {
  sound_.flush();
  if (host_) host_->finishAudio();
}

HostInterface& Machine::host() {
  if (!host_) {
    std::fputs("the machine has no host\n", stderr);
    std::abort();
  }
  return *host_;
}

void Machine::removeLeftoverFiles() { dos::removeLeftoverFiles(dos_); }

void Machine::endRun(int exitCode, std::string_view message) {
  if (!ending_) {
    ending_ = true;
    shared_.runEndCode.store(exitCode);
    if (teardown_) teardown_(exitCode);
    if (!message.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
  if (exitHandler_) exitHandler_(exitCode);
  std::exit(exitCode);  // a machine no session owns: a benchmark's or a fuzz target's
}

Machine& active() {
  if (!activeMachine) {
    std::fputs("no machine is running\n", stderr);
    std::abort();
  }
  return *activeMachine;
}

void setActive(Machine* machine) { activeMachine = machine; }

}  // namespace machine
