#pragma once
// The BIOS keyboard buffer and the services that read it. Entries are (scan code,
// character) pairs; the buffer holds 15 keys and drops keys typed into a full buffer.

#include <atomic>
#include <cstdint>
#include <deque>

#include "platform/machine/keys.h"

namespace machine {

class Machine;

inline constexpr int kKeyboardSlots = 16;

// Plain data, so that it can live in memory shared with a child program: the host of the
// parent puts keys in, the program that reads next takes them out.
struct KeyboardBufferState {
  std::atomic<std::uint16_t> head;
  std::atomic<std::uint16_t> tail;
  std::uint16_t slots[kKeyboardSlots];
};

class Keyboard {
 public:
  Keyboard(Machine& machine, KeyboardBufferState& state) : machine_(machine), state_(state) {}

  // A key pressed on the keyboard. While IRQ 1 is masked the key is held back and reaches
  // the buffer when the mask is lifted.
  void press(KeyEntry key);
  // Called by the interrupt controller when the keyboard line is unmasked again.
  void deliverHeldKeys();

  // BIOS keyboard status: is a key waiting? A service point.
  bool keyAvailable();
  // BIOS keyboard read: waits for a key and takes it.
  KeyEntry readKey();
  // Reads and drops every key still waiting.
  void discardWaiting();
  // Keys as both programs read them: one key, then every key still waiting is dropped, so
  // that keys typed ahead or held down do not pile up.
  KeyEntry readSingleKey();

  // DOS console input without echo: a character; an extended key arrives as 0 and then
  // its scan code on the next call.
  std::uint8_t readConsoleCharacter();

  // The buffer itself, without service points: for hosts and tests.
  bool bufferEmpty() const;
  bool putInBuffer(KeyEntry key);

 private:
  bool irqMasked() const;
  std::optional<KeyEntry> takeFromBuffer();

  Machine& machine_;
  KeyboardBufferState& state_;
  std::deque<KeyEntry> held_;
  int pendingExtendedScanCode_ = -1;
};

}  // namespace machine
