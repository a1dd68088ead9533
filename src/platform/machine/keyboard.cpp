/*
 * Moves keys through a ring of slots that may be shared with another process. Pressed keys go into
 * the ring, or wait in a private queue while the keyboard interrupt is masked; the read calls take
 * them out after giving the host a service point. Only putting a key in moves the tail and only
 * taking one moves the head, so one writer and one reader need no lock.
 */
#include "platform/machine/keyboard.h"

#include "platform/machine/machine.h"

namespace machine {

bool Keyboard::irqMasked() const { return (machine_.ports().picMask() & 0x02) != 0; }

void Keyboard::press(KeyEntry key) {
  if (irqMasked()) {
    held_.push_back(key);
    return;
  }
  putInBuffer(key);
}

void Keyboard::deliverHeldKeys() {
  // Oldest first, to keep the typing order.
  while (!held_.empty() && !irqMasked()) {
    putInBuffer(held_.front());
    held_.pop_front();
  }
}

bool Keyboard::bufferEmpty() const {
  return state_.head.load(std::memory_order_acquire) == state_.tail.load(std::memory_order_acquire);
}

bool Keyboard::putInBuffer(KeyEntry key) {
  const std::uint16_t tail = state_.tail.load(std::memory_order_relaxed);
  const std::uint16_t next = (tail + 1) % kKeyboardSlots;
  // One slot stays empty, since equal indices mean an empty buffer: with head 0 and tail 15, the
  // next tail is 0, so the key is refused.
  if (next == state_.head.load(std::memory_order_acquire)) return false;  // full: the BIOS drops it
  state_.slots[tail] = key.word();
  // Stored after the slot, with release order, so a reader that sees the new tail also sees the
  // key.
  state_.tail.store(next, std::memory_order_release);
  return true;
}

std::optional<KeyEntry> Keyboard::takeFromBuffer() {
  const std::uint16_t head = state_.head.load(std::memory_order_relaxed);
  if (head == state_.tail.load(std::memory_order_acquire)) return std::nullopt;
  const std::uint16_t word = state_.slots[head];
  state_.head.store((head + 1) % kKeyboardSlots, std::memory_order_release);
  return KeyEntry{static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)};
}

bool Keyboard::keyAvailable() {
  machine_.servicePoint();
  return !bufferEmpty();
}

KeyEntry Keyboard::readKey() {
  machine_.servicePoint();
  for (;;) {
    if (const auto key = takeFromBuffer()) return *key;
    machine_.host().waitForKey(machine_);
    machine_.endRunIfQuitRequested();
  }
}

void Keyboard::discardWaiting() {
  while (keyAvailable()) readKey();
}

KeyEntry Keyboard::readSingleKey() {
  const KeyEntry key = readKey();
  discardWaiting();
  return key;
}

std::uint8_t Keyboard::readConsoleCharacter() {
  if (pendingExtendedScanCode_ >= 0) {
    const auto scanCode = static_cast<std::uint8_t>(pendingExtendedScanCode_);
    pendingExtendedScanCode_ = -1;
    return scanCode;
  }
  const KeyEntry key = readKey();
  if (key.character == 0) {
    // F1 returns 0 now and 0x3B on the next call, which reads no new key.
    pendingExtendedScanCode_ = key.scanCode;
    return 0;
  }
  return key.character;
}

}  // namespace machine
