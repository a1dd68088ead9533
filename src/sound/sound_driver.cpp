/*
 * Plays samples from the timer interrupt and answers requests on a second vector, both working on
 * one SoundDriver that the vectors carry as their context. A play request describes the clip in
 * that state and marks it playing; from then on each tick puts out one sample until the repeats
 * run out. Delays share the same ticks through their own counter, so a clip goes on playing during
 * a delay. Install must come before the first request, and uninstall puts back the vectors saved
 * there.
 */
#include "sound/sound_driver.h"

#include <algorithm>

#include "platform/machine/dos.h"
#include "platform/machine/machine.h"

namespace sound {
namespace {

namespace port = machine::port;
using machine::Registers;

// PIT control words.
constexpr std::uint8_t kChannel0LowByteSquare = 0x16;
constexpr std::uint8_t kChannel0WordSquare = 0x36;
constexpr std::uint8_t kChannel2LowByteOneShot = 0x90;
constexpr std::uint8_t kChannel2WordSquare = 0xB6;
constexpr std::uint8_t kSpeakerGateAndData = 0x03;
constexpr std::uint8_t kEndOfInterrupt = 0x20;

void tickHandler(machine::Machine& machine, void* context, Registers&) {
  auto& driver = *static_cast<SoundDriver*>(context);
  if (driver.state == kPlaying) {
    const auto offset = static_cast<std::uint16_t>(driver.clipOffset + driver.position);
    const std::uint8_t sample = *machine.memory().at(machine::FarPointer{driver.clipSegment, offset});
    if (driver.device == kConverterDevice)
      machine.out(port::PrinterData, sample);
    else
      machine.out(port::PitCounter2, pulseWidthTable[sample]);  // channel 2 drops its output for that long
    // With a length of 3 and 2 repeats, six ticks play samples 0, 1, 2, 0, 1, 2; the sixth brings
    // the repeats to 0 and the driver to idle.
    if (++driver.position >= driver.clipLength) {
      driver.position = 0;
      if (--driver.repeatsLeft == 0) driver.state = kIdle;
    }
  }
  // Counted whether or not a clip plays; the loop in delay waits for this to reach 0.
  if (driver.delayCount != 0) --driver.delayCount;
  // The interrupt controller holds back further timer interrupts until this write. SoundSynthesis
  // also takes it as the end of a sample period, so it is made on idle ticks too.
  machine.out(port::PicCommand, kEndOfInterrupt);
}

// Idle with no delay to count, a tick only ends its interrupt; playing, the program sees
// the clip end at its last sample.
machine::TickOutlook tickOutlook(const void* context) {
  const auto& driver = *static_cast<const SoundDriver*>(context);
  std::uint64_t untilChange = driver.delayCount != 0 ? driver.delayCount : machine::kNoTicks;
  if (driver.state == kPlaying) {
    // On the second-last pass of a 100-sample clip at position 40, one full pass and 60 samples
    // remain: 160 ticks. A delay with 50 ticks left comes first and makes the answer 50.
    const std::uint64_t passesAfterThis = driver.repeatsLeft > 0 ? driver.repeatsLeft - 1u : 0u;
    const std::uint64_t samplesLeft =
        passesAfterThis * driver.clipLength + (driver.clipLength - std::min(driver.position, driver.clipLength));
    untilChange = std::min(untilChange, std::max<std::uint64_t>(samplesLeft, 1));
  }
  const bool quiet = driver.state != kPlaying && driver.delayCount == 0;
  return {quiet ? machine::kNoTicks : 0, untilChange};
}

// The vector keeps the driver's address, so the driver must not move or be freed while hooked.
void hookTimer(SoundDriver& driver, machine::Machine& machine) {
  machine.setVector(machine::vector::Timer, {&tickHandler, &driver, nullptr, &tickOutlook});
}

// The speaker connected to channel 2 in one-shot mode, and ticks every 100 clocks.
void startFastTicks(machine::Machine& machine) {
  // Sets the two speaker bits and leaves the others in the port as they are.
  machine.out(port::SpeakerControl, machine.in(port::SpeakerControl) | kSpeakerGateAndData);
  machine.out(port::PitControl, kChannel2LowByteOneShot);
  machine.out(port::PitCounter2, 0xFF);
  // Loading only the low byte lets play change the rate with a single write to the counter.
  machine.out(port::PitControl, kChannel0LowByteSquare);
  machine.out(port::PitCounter0, kFastDivisor);
}

// Channel 0 back at the BIOS's 18.2 ticks a second.
void startBiosTicks(machine::Machine& machine) {
  machine.out(port::PitControl, kChannel0WordSquare);
  // Word loading takes the low byte, then the high byte: together 0xFFFF, or 1193182 / 65535 =
  // 18.2 Hz.
  machine.out(port::PitCounter0, 0xFF);
  machine.out(port::PitCounter0, 0xFF);
  machine.out(port::PitControl, kChannel2WordSquare);
}

// Takes the rate byte in AL, the length in BX, the repeats in CX and the clip's address in DS:DX.
// The device is noted even while the driver is disabled, but nothing is played then.
void play(SoundDriver& driver, machine::Machine& machine, Registers& registers, std::uint8_t device) {
  registers.setAh(0);
  driver.device = device;
  if (driver.disabled == 0xFF) return;
  // Idle while the fields change, and playing only after the last of them, so that a tick in
  // between cannot read a half-described clip.
  driver.state = kIdle;
  // A zero count or length stops the clip in progress and starts none; a count of 0 would
  // otherwise wrap to 65535 in the tick.
  if (registers.cx == 0 || registers.bx == 0) return;
  // A rate byte of 77 gives 177 clocks per sample, about 6741 Hz.
  driver.divisor = static_cast<std::uint8_t>(kFastDivisor + std::min(registers.al(), kSlowestRate));
  machine.out(port::PitCounter0, driver.divisor);
  driver.repeatsLeft = registers.cx;
  driver.clipLength = registers.bx;
  driver.position = 0;
  // Moves whole paragraphs into the segment: 2000h:1234h becomes 2123h:0004h. The small offset
  // leaves room for the 16-bit position added to it in the tick.
  driver.clipSegment = static_cast<std::uint16_t>(registers.ds + registers.dx / 16);
  driver.clipOffset = static_cast<std::uint16_t>(registers.dx % 16);
  driver.state = kPlaying;
}

// Waits the given number of 100-clock units, converted to ticks at the current rate and rounded
// down. At divisor 177, 10 units are 1000 / 177 = 5 ticks; less than one tick returns at once. As
// the divisor is at least 100, the result fits 16 bits.
void delay(SoundDriver& driver, machine::Machine& machine, std::uint16_t units) {
  if (driver.disabled == 0xFF) {
    // Nothing counts ticks while disabled; the same time is waited by the clock instead.
    machine.waitUntilClock(machine.clock() + std::uint64_t{units} * 100);
    return;
  }
  const auto ticks = static_cast<std::uint16_t>(std::uint32_t{units} * 100 / driver.divisor);
  if (ticks == 0) return;
  driver.delayCount = ticks;
  // The tick that counts the delay out is known, so the wait sleeps until it; should the
  // timer's rate change meanwhile, the ticks still count.
  machine.waitUntilClock(machine.nextInterruptClock() +
                         std::uint64_t{ticks - 1u} * machine.ports().pit().interruptPeriod());
  while (driver.delayCount != 0) machine.waitForInterrupt();
}

// Ticks go back to the handler found at install, but the request vector stays hooked, so that
// Enable can still be answered.
void disable(SoundDriver& driver, machine::Machine& machine) {
  machine.setVector(machine::vector::Timer, driver.savedTimerVector);
  startBiosTicks(machine);
  driver.disabled = 0xFF;
}

// A clip cut off by disable is not resumed: the driver comes back idle, at the fast rate.
void enable(SoundDriver& driver, machine::Machine& machine) {
  driver.state = kIdle;
  driver.position = 0;
  hookTimer(driver, machine);
  startFastTicks(machine);
  // The ticks are fast again, so delays are counted at their rate.
  driver.divisor = kFastDivisor;
  driver.disabled = 0x00;
}

void requestEntry(machine::Machine& machine, void* context, Registers& registers) {
  auto& driver = *static_cast<SoundDriver*>(context);
  switch (registers.ah()) {
    case request::PlaySpeaker:
      play(driver, machine, registers, kSpeakerDevice);
      return;
    case request::PlayConverter:
      play(driver, machine, registers, kConverterDevice);
      return;
    case request::Status:
      // 0 while a clip plays, FFh when idle.
      registers.setAl(driver.state);
      return;
    case request::Delay:
      delay(driver, machine, registers.cx);
      return;
    case request::Disable:
      disable(driver, machine);
      return;
    case request::Enable:
      enable(driver, machine);
      return;
    default:
      return;
  }
}

}  // namespace

// Each vector is read before it is replaced, since uninstallEntry and disable put these copies
// back. A second install without an uninstall would save the driver's own handlers as the ones to
// restore.
void installEntry(SoundDriver& driver, machine::Machine& machine) {
  driver.savedSoundVector = machine.vector(machine::vector::SoundDriver);
  machine.setVector(machine::vector::SoundDriver, {&requestEntry, &driver, nullptr});
  machine.waitForInterrupt();
  driver.savedTimerVector = machine.vector(machine::vector::Timer);
  hookTimer(driver, machine);
  startFastTicks(machine);
}

// Must finish before the driver's block is released, as both vectors point into it until then.
void uninstallEntry(SoundDriver& driver, machine::Machine& machine) {
  startBiosTicks(machine);
  // Clearing bit 0 alone silences the speaker: the synthesis hears it only with bits 0 and 1 both
  // set.
  machine.out(port::SpeakerControl, machine.in(port::SpeakerControl)&0xFE);
  machine.setVector(machine::vector::Timer, driver.savedTimerVector);
  machine.setVector(machine::vector::SoundDriver, driver.savedSoundVector);
  // The BIOS tick count stood still while the driver was hooked.
  if (const auto now = machine.host().readRealTimeClock(machine))
    dos::setTime({now->hours, now->minutes, now->seconds, 0});
}

}  // namespace sound
