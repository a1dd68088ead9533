/*
 * Drives the sound driver through its interrupt and checks the port writes, the status and the
 * time that passes on the machine's clock. The driver turns one timer tick into one sample, so the
 * tests count ticks to know where a clip stands: a tick lasts 100 timer clocks plus the rate byte
 * given in AL. The same ticks measure the delay, which therefore has to follow the rate of the
 * last clip. Further tests pin the table of speaker pulse widths, the waiting of a host in real
 * time, and what installing, disabling and removing the driver does to the vectors and the timer.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "driver_harness.h"
#include "platform/host/real_time_clock.h"
#include "platform/host/sdl_real_time.h"
#include "platform/machine/dos.h"
#include "platform/machine/keys.h"
#include "sound/clip_playback.h"
#include "sound/sound_driver.h"

namespace {

using namespace soundtest;
using machine::port::PitCounter2;
using machine::port::PrinterData;
using sound::kIdle;
using sound::kPlaying;

class SoundDriver : public ::testing::Test {
 protected:
  SoundDriver() { sound::installSoundDriver(); }
  machine::Machine& machine() { return m.machine(); }
  // The timer clocks that pass during a delay. One unit stands for 100 clocks, whatever the
  // current sample rate.
  std::uint64_t delayClocks(std::uint16_t units) {
    const std::uint64_t before = machine().clock();
    sound::soundDelay(units);
    return machine().clock() - before;
  }

  support::HeadlessMachine m;
};

TEST_F(SoundDriver, PlaysFromTheNormalisedPointerAndKeepsTheRegisters) {
  PortRecorder recorder(machine());
  const std::array<std::uint8_t, 4> samples = {0x11, 0x22, 0x33, 0x44};
  // The request names the same place as 1234:5678. 12340h + 5678h is 179B8h, and so is 179B0h + 8,
  // so the driver must turn segment and offset into one address to find these samples.
  std::copy(samples.begin(), samples.end(), machine().memory().at(machine::FarPointer{0x179B, 0x0008}));
  for (const std::uint8_t code : {sound::request::PlayConverter, sound::request::PlaySpeaker}) {
    const machine::Registers returned = play(machine(), code, 0, {0x1234, 0x5678}, 4);
    machine::Registers expected;
    // Only AH changes, to 0. The converter request shows it, since it goes in with AH 5; the
    // speaker request has AH 0 already.
    expected.ax = 0x0000;
    expected.bx = 4;
    expected.cx = 1;
    expected.ds = 0x1234;
    expected.dx = 0x5678;
    EXPECT_EQ(returned, expected) << "AH " << int{code};
    runUntilIdle(machine());
  }
  EXPECT_EQ(recorder.values(PrinterData), std::vector<std::uint8_t>(samples.begin(), samples.end()));
  EXPECT_EQ(recorder.values(PitCounter2),
            (std::vector<std::uint8_t>{sound::pulseWidthTable[0x11], sound::pulseWidthTable[0x22],
                                       sound::pulseWidthTable[0x33], sound::pulseWidthTable[0x44]}));
}

TEST_F(SoundDriver, PlaysTwiceWithoutAGapAndReportsPlayingUntilTheLastSample) {
  const std::array<std::uint8_t, 3> samples = {1, 2, 3};
  const machine::FarPointer clip = placeClip(machine(), samples);
  PortRecorder recorder(machine());
  play(machine(), sound::request::PlayConverter, 0, clip, 3, 2);
  for (int tick = 1; tick <= 6; ++tick) {
    machine().waitForInterrupt();
    // Three samples played twice take six ticks. The sixth writes the last sample and ends the
    // clip, so the status is idle right after it.
    EXPECT_EQ(status(machine()), tick < 6 ? kPlaying : kIdle) << "after tick " << tick;
  }
  EXPECT_EQ(recorder.values(PrinterData), (std::vector<std::uint8_t>{1, 2, 3, 1, 2, 3}));
  const auto& writes = recorder.writes();
  // 100 clocks is the period for AL 0. The step from the last sample of the first pass to the
  // first of the second is held to it as well.
  for (std::size_t i = 1; i < writes.size(); ++i) EXPECT_EQ(writes[i].clock - writes[i - 1].clock, 100u);
}

// The machine is told after how many ticks the program sees the clip end, so that a host
// can sleep until then; idle, nothing is to come.
TEST_F(SoundDriver, TellsTheTickAtWhichTheClipEnds) {
  EXPECT_EQ(machine().ticksUntilChange(), machine::kNoTicks);
  const std::vector<std::uint8_t> samples(10, 0x80);
  play(machine(), sound::request::PlaySpeaker, 0, placeClip(machine(), samples), 10, 2);
  for (int tick = 0; tick < 3; ++tick) machine().waitForInterrupt();
  // Ten samples played twice need 20 ticks, and three have been served, so 17 are left. The loop
  // below serves 16 of them with the clip still playing, and the next one ends it.
  const std::uint64_t told = machine().ticksUntilChange();
  EXPECT_EQ(told, 17u);
  for (std::uint64_t tick = 1; tick < told; ++tick) {
    machine().waitForInterrupt();
    ASSERT_EQ(status(machine()), kPlaying) << tick;
  }
  machine().waitForInterrupt();
  EXPECT_EQ(status(machine()), kIdle);
  EXPECT_EQ(machine().ticksUntilChange(), machine::kNoTicks);
}

// A host in real time whose sleeps are kept; `onSleep` is an event that ends one at once.
class KeptSleeps : public host::HostEvents {
 public:
  void serveEvents(machine::Machine&, KeysGo) override {}
  void sleep(machine::Machine& machine, std::int64_t ns, int) override {
    sleeps.push_back(ns);
    // The event takes the place of the pause: it does its own waiting, and the halt goes on as
    // soon as it returns.
    if (onSleep) {
      onSleep(machine);
      return;
    }
    // A negative length sets no limit, and nanosleep would reject it, so the pause is then 1 ms.
    const std::int64_t slept = ns < 0 ? 1'000'000 : ns;
    // The nanoseconds field must stay below one second: 1 500 000 000 ns become 1 s and 500 000
    // 000 ns.
    const timespec pause{static_cast<time_t>(slept / 1'000'000'000), static_cast<long>(slept % 1'000'000'000)};
    nanosleep(&pause, nullptr);
  }
  std::vector<std::int64_t> sleeps;
  std::function<void(machine::Machine&)> onSleep;
};

// In real time a halt while a clip plays sleeps through the ticks until the clip's end, not
// a millisecond at a time; a key, itself an interrupt, ends it sooner.
TEST_F(SoundDriver, AHaltInRealTimeSleepsUntilTheClipEndsOrAKeyComes) {
  const std::vector<std::uint8_t> samples(600, 0x80);  // 50 ms
  const machine::FarPointer clip = placeClip(machine(), samples);
  {
    KeptSleeps events;
    host::RealTimeClock clock(events);
    play(machine(), sound::request::PlaySpeaker, 0, clip, 600);
    clock.waitForInterrupt(machine());
    EXPECT_EQ(status(machine()), kIdle);
    ASSERT_FALSE(events.sleeps.empty());
    // The first sleep has to cover nearly the whole clip of 50 ms; the 10 ms of slack are for the
    // time that passes before the halt begins.
    EXPECT_GT(events.sleeps.front(), 40'000'000);
    // A few sleeps are allowed because a wake can come slightly before the last tick is due.
    // Sleeping 1 ms at a time would take about 50.
    EXPECT_LE(events.sleeps.size(), 3u);
  }
  {
    // A key that comes during the sleep; the sleep lasts until a tick is due, for a key
    // ends the halt only once one has been served. The clip (5 s) outlasts any late wake.
    const std::vector<std::uint8_t> longSamples(60'000, 0x80);
    const machine::FarPointer longClip = placeClip(machine(), longSamples);
    KeptSleeps events;
    events.onSleep = [](machine::Machine& machine) {
      machine.keyboard().putInBuffer(*machine::namedKey("F1"));
      // Holds the sleep in short pauses until real time has passed the next tick, so that the halt
      // finds both the key and a tick to serve.
      while (host::realTimeClock(machine) <= machine.nextInterruptClock()) {
        const timespec pause{0, 50'000};
        nanosleep(&pause, nullptr);
      }
    };
    host::RealTimeClock clock(events);
    play(machine(), sound::request::PlaySpeaker, 0, longClip, 60'000);
    clock.waitForInterrupt(machine());
    // The clip is still playing, so it was the key that ended the halt; the single sleep shows
    // that the halt did not go back to waiting.
    EXPECT_EQ(status(machine()), kPlaying);
    EXPECT_EQ(events.sleeps.size(), 1u);
  }
}

TEST_F(SoundDriver, NoSamplesOrNoPlaysStopsTheClip) {
  const std::vector<std::uint8_t> samples(1000, 0x80);
  const machine::FarPointer clip = placeClip(machine(), samples);
  struct Case {
    std::uint16_t length, plays;
  };
  PortRecorder recorder(machine());
  for (const Case c : {Case{0, 1}, Case{1000, 0}}) {
    play(machine(), sound::request::PlayConverter, 0, clip, 1000);
    // One tick is served so that the clip is really under way when the next request stops it.
    machine().waitForInterrupt();
    recorder.clear();
    // Stopping a clip this way is an accepted request, so AH comes back as 0 just as for a clip
    // that plays.
    EXPECT_EQ(play(machine(), sound::request::PlayConverter, 0, clip, c.length, c.plays).ah(), 0);
    EXPECT_EQ(status(machine()), kIdle);
    // 10 ms are about 119 ticks at this rate, and the clip has 1000 samples, so one that went on
    // would leave writes here.
    m.advanceMs(10);
    EXPECT_TRUE(recorder.writes().empty()) << "BX " << c.length << " CX " << c.plays;
  }
}

TEST_F(SoundDriver, DelayLastsItsTimeAtEverySampleRate) {
  EXPECT_NEAR(static_cast<double>(delayClocks(35000)), 3500000.0, 100.0);  // 2.93 s, right after install
  const std::array<std::uint8_t, 2> samples = {0x80, 0x80};
  // AL 100 makes a tick of 200 clocks, and the timer keeps that period after the clip. The delay
  // must then count half as many ticks: 35000 units are 3 500 000 clocks, or 17 500 ticks.
  play(machine(), sound::request::PlaySpeaker, 100, placeClip(machine(), samples), 2);
  runUntilIdle(machine());
  EXPECT_EQ(machine().ports().pit().interruptPeriod(), 200u);
  EXPECT_NEAR(static_cast<double>(delayClocks(35000)), 3500000.0, 200.0);
  EXPECT_NEAR(static_cast<double>(delayClocks(100)), 10000.0, 200.0);  // 8.4 ms
  EXPECT_EQ(delayClocks(1), 0u);                                       // less than one tick: no wait
}

// AL 155 gives the longest period, 255 clocks, and higher values get the same. The delay has to
// use the capped period too: 1000 units are 100 000 clocks, and 392 ticks of 255 come to 99 960.
TEST_F(SoundDriver, RateBytesAboveTheSlowestPlayAtTheSlowestRate) {
  const std::array<std::uint8_t, 2> samples = {0x80, 0x80};
  const machine::FarPointer clip = placeClip(machine(), samples);
  for (const int rate : {155, 156, 200, 255}) {
    play(machine(), sound::request::PlaySpeaker, static_cast<std::uint8_t>(rate), clip, 2);
    runUntilIdle(machine());
    EXPECT_EQ(machine().ports().pit().interruptPeriod(), 255u) << "AL " << rate;
    EXPECT_NEAR(static_cast<double>(delayClocks(1000)), 100000.0, 255.0) << "AL " << rate;
  }
}

// The speaker gets a pulse width from the table instead of the sample itself. Even sample 0 has a
// width of 1.
TEST_F(SoundDriver, SpeakerPulseWidthsFollowTheSample) {
  const std::array<std::uint8_t, 3> samples = {0, 128, 255};
  PortRecorder recorder(machine());
  play(machine(), sound::request::PlaySpeaker, 0, placeClip(machine(), samples), 3);
  runUntilIdle(machine());
  EXPECT_EQ(recorder.values(PitCounter2), (std::vector<std::uint8_t>{1, 35, 75}));
  EXPECT_TRUE(recorder.values(PrinterData).empty());
}

TEST(PulseWidthTable, RisesFromOneToSeventyFiveWithAlternatingFlatRunsAtBothEnds) {
  const auto& table = sound::pulseWidthTable;
  EXPECT_EQ(table.front(), 1);
  EXPECT_EQ(table.back(), 75);
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
  std::vector<int> runs;  // lengths of the runs of equal widths
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The first entry opens a run without looking back, as there is no entry before it.
    if (i == 0 || table[i] != table[i - 1]) runs.push_back(0);
    ++runs.back();
  }
  // Eight runs at either end cover 91 samples: 0 to 90 with the widths 1 to 8, and 165 to 255 with
  // the widths 68 to 75. The run lengths of one end mirror those of the other.
  const std::vector<int> lowEnd(runs.begin(), runs.begin() + 8);
  const std::vector<int> highEnd(runs.end() - 8, runs.end());
  EXPECT_EQ(lowEnd, (std::vector<int>{6, 13, 11, 13, 11, 13, 11, 13}));
  EXPECT_EQ(highEnd, (std::vector<int>{13, 11, 13, 11, 13, 11, 13, 6}));
  // The steep middle: about one count per sample value.
  EXPECT_EQ(table[120] - table[119], 2);
  // The middle is not perfectly even: samples 145 and 146 jump from 55 to 57, while 147 and 148
  // share 58.
  EXPECT_EQ(table[146] - table[145], 2);
  EXPECT_EQ(table[147], table[148]);
}

TEST(PulseWidthTable, GivesEverySampleItsWidth) {
  struct Range {
    int first, last, width;
  };
  const Range ranges[] = {
      {0, 5, 1},      {6, 18, 2},     {19, 29, 3},    {30, 42, 4},    {43, 53, 5},    {54, 66, 6},    {67, 77, 7},
      {78, 90, 8},    {91, 97, 9},    {98, 101, 10},  {102, 103, 11}, {104, 105, 12}, {106, 106, 13}, {107, 108, 14},
      {109, 109, 15}, {110, 110, 16}, {111, 112, 17}, {113, 113, 18}, {114, 114, 19}, {115, 115, 20}, {116, 116, 21},
      {117, 117, 22}, {118, 118, 23}, {119, 119, 24}, {120, 120, 26}, {121, 121, 27}, {122, 122, 28}, {123, 123, 29},
      {124, 124, 30}, {125, 125, 31}, {126, 126, 33}, {127, 127, 34}, {128, 128, 35}, {129, 129, 36}, {130, 130, 38},
      {131, 131, 39}, {132, 132, 40}, {133, 133, 41}, {134, 134, 43}, {135, 135, 44}, {136, 136, 45}, {137, 137, 46},
      {138, 138, 48}, {139, 139, 49}, {140, 140, 50}, {141, 141, 51}, {142, 142, 52}, {143, 143, 53}, {144, 144, 54},
      {145, 145, 55}, {146, 146, 57}, {147, 148, 58}, {149, 149, 59}, {150, 150, 60}, {151, 151, 61}, {152, 152, 62},
      {153, 153, 63}, {154, 155, 64}, {156, 156, 65}, {157, 158, 66}, {159, 164, 67}, {165, 177, 68}, {178, 188, 69},
      {189, 201, 70}, {202, 212, 71}, {213, 225, 72}, {226, 236, 73}, {237, 249, 74}, {250, 255, 75},
  };
  int next = 0;  // the ranges cover every sample value once, in order
  for (const Range& range : ranges) {
    // A gap or an overlap in the list stops the test here, before a sample could go unchecked or
    // be checked twice.
    ASSERT_EQ(range.first, next);
    for (int sample = range.first; sample <= range.last; ++sample)
      EXPECT_EQ(sound::pulseWidthTable[static_cast<std::size_t>(sample)], range.width) << "sample " << sample;
    next = range.last + 1;
  }
  EXPECT_EQ(next, 256);
}

TEST_F(SoundDriver, DisableLeavesTheClipReportedAsPlayingUntilEnable) {
  const std::vector<std::uint8_t> samples(5000, 0x80);
  const machine::FarPointer clip = placeClip(machine(), samples);
  // At AL 100 the 5000 samples last 1 000 000 clocks, about 0.84 s. The wait of 1 s below is
  // longer, so a clip that ran on while disabled would have ended by then.
  play(machine(), sound::request::PlayConverter, 100, clip, 5000);
  machine().waitForInterrupt();
  request(machine(), sound::request::Disable);
  EXPECT_EQ(machine().ports().pit().interruptPeriod(), 65535u);
  // Created only now, so that the sample written by the tick above is not counted.
  PortRecorder recorder(machine());
  const std::uint32_t biosTicks = machine().biosTickCount();
  m.advanceMs(1000);
  EXPECT_EQ(status(machine()), kPlaying);
  EXPECT_TRUE(recorder.writes().empty());
  EXPECT_GT(machine().biosTickCount(), biosTicks);              // the BIOS handler has the timer again
  play(machine(), sound::request::PlayConverter, 0, clip, 10);  // refused while disabled
  m.advanceMs(100);
  EXPECT_EQ(status(machine()), kPlaying);

  request(machine(), sound::request::Enable);
  // Enabling does not resume the clip; it is dropped and the driver is idle.
  EXPECT_EQ(status(machine()), kIdle);
  EXPECT_EQ(machine().ports().speakerControl() & 0x03, 0x03);
  // Gives the timer time to tick, so that a clip that had been resumed would show up among the
  // recorded writes.
  m.advanceMs(10);
  EXPECT_EQ(machine().ports().pit().interruptPeriod(), 100u);
  EXPECT_TRUE(recorder.values(PrinterData).empty());
  // Ticks are fast again, and so is the delay's count, whatever the last clip's rate.
  EXPECT_NEAR(static_cast<double>(delayClocks(35000)), 3500000.0, 100.0);
}

// The driver gets no fast ticks while disabled, so the delay goes by the clock. It can end only
// when a BIOS tick wakes it, hence the upper bound.
TEST_F(SoundDriver, DelayWhileDisabledWaitsTheSameTimeByTheClock) {
  request(machine(), sound::request::Disable);
  const std::uint64_t clocks = delayClocks(35000);
  EXPECT_GE(clocks, 3500000u);
  EXPECT_LT(clocks, 3500000u + 65536u);  // up to one BIOS tick late
}

TEST_F(SoundDriver, OtherRequestCodesDoNothing) {
  const std::vector<std::uint8_t> samples(100, 0x80);
  play(machine(), sound::request::PlayConverter, 0, placeClip(machine(), samples), 100);
  // An unknown code leaves even AH as it was, unlike a play request, which clears it. The clip
  // started above must go on undisturbed.
  for (const std::uint8_t code : {6, 0x80, 0xFF}) {
    machine::Registers registers;
    registers.ax = static_cast<std::uint16_t>(code << 8 | 0x12);
    registers.bx = 0x3456;
    EXPECT_EQ(request(machine(), registers), registers);
  }
  EXPECT_EQ(status(machine()), kPlaying);
}

TEST(SoundDriverLifecycle, InstallHooksTheTimerAndUninstallPutsEverythingBack) {
  support::HeadlessMachine m("wait:100000 Esc");  // a key far off: the run goes on past 60 s
  auto& machine = m.machine();
  const machine::InterruptVector timer = machine.vector(machine::vector::Timer);
  const machine::InterruptVector requests = machine.vector(machine::vector::SoundDriver);
  // Clears both low bits first, so that finding them set below is the work of the installation.
  machine.out(machine::port::SpeakerControl, 0x00);
  sound::installSoundDriver();
  EXPECT_NE(machine.vector(machine::vector::Timer), timer);
  EXPECT_NE(machine.vector(machine::vector::SoundDriver), requests);
  EXPECT_EQ(machine.ports().speakerControl() & 0x03, 0x03);
  // In mode 0 the counter runs down once for each value written, which lets every sample set a
  // pulse of its own.
  EXPECT_EQ(machine.ports().pit().channel(2).mode, 0);
  EXPECT_EQ(machine.ports().pit().interruptPeriod(), 100u);

  // The BIOS tick count, and with it the DOS time, stands still while the driver is hooked.
  const dos::TimeOfDay installed = dos::getTime();
  const std::uint64_t ticksBefore = machine.interruptsServed();
  // More than a minute, so that the minutes of the DOS time must differ once the clock has been
  // put right.
  m.advanceMs(65000);
  EXPECT_EQ(dos::getTime(), installed);
  // At 100 clocks a tick, 65 s hold about 775 568 ticks.
  EXPECT_NEAR(static_cast<double>(machine.interruptsServed() - ticksBefore), 65.0 * machine::kPitClockHz / 100, 2.0);

  // Removal also sets the DOS time from the real-time clock, which makes up for the BIOS ticks
  // missed while the driver was hooked.
  sound::removeSoundDriver();
  EXPECT_EQ(machine.vector(machine::vector::Timer), timer);
  EXPECT_EQ(machine.vector(machine::vector::SoundDriver), requests);
  EXPECT_EQ(machine.ports().speakerControl() & 0x03, 0x02);  // the gate closes, the speaker bit stays
  EXPECT_EQ(machine.ports().pit().interruptPeriod(), 65535u);
  const auto clock = m.host().readRealTimeClock(machine);
  ASSERT_TRUE(clock);
  const dos::TimeOfDay removed = dos::getTime();
  // Hundredths are set to 0 on both sides, so that only hours, minutes and seconds are compared.
  EXPECT_EQ((dos::TimeOfDay{removed.hours, removed.minutes, removed.seconds, 0}),
            (dos::TimeOfDay{clock->hours, clock->minutes, clock->seconds, 0}));
  EXPECT_NE(removed.minutes, installed.minutes);
}

TEST(SoundDriverLifecycle, WithoutMemoryForItsBlockNothingIsInstalled) {
  support::HeadlessMachine m;
  auto& machine = m.machine();
  const machine::InterruptVector timer = machine.vector(machine::vector::Timer);
  // The first allocation is the driver's own block. When it fails, the vectors must stay
  // untouched, for there would be nothing behind a handler.
  machine.memory().failAllocationAt(1);
  sound::installSoundDriver();
  EXPECT_EQ(machine.vector(machine::vector::Timer), timer);
  EXPECT_EQ(machine.vector(machine::vector::SoundDriver).routine, nullptr);
  const std::uint64_t before = machine.clock();
  // Without a driver the delay returns at once; waiting for ticks that nobody counts would hang
  // the program.
  sound::soundDelay(35000);
  EXPECT_EQ(machine.clock(), before);
  // Removing a driver that was never installed must not write a vector back, as none was saved.
  sound::removeSoundDriver();
  EXPECT_EQ(machine.vector(machine::vector::Timer), timer);
}

}  // namespace
