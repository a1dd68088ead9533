/*
 * Backs the machine's address space with one zeroed array and runs a first-fit heap inside it. Two
 * maps keyed by linear start address divide the heap range: allocate moves a block from the free
 * map to the used one, release moves it back, merged with its free neighbours.
 */
#include "platform/machine/memory.h"

#include <cstring>

namespace machine {

Memory::Memory() : bytes_(new std::uint8_t[kAddressSpace]()) { freeBlocks_[kHeapStart] = kHeapEnd - kHeapStart; }

void* Memory::allocate(std::size_t bytes) {
  // The countdown moves on every call, even one that would fail anyway; at 1 this call fails and
  // the hook is off again.
  if (failCountdown_ > 0 && --failCountdown_ == 0) return nullptr;
  // Rounded up to 16, so each block starts at offset 0 of a segment: 20 bytes take 32.
  const std::uint64_t size = (std::uint64_t{bytes} + 15) & ~std::uint64_t{15};
  if (size == 0 || size > kHeapEnd - kHeapStart) return nullptr;
  for (auto it = freeBlocks_.begin(); it != freeBlocks_.end(); ++it) {
    if (it->second < size) continue;
    const std::uint32_t start = it->first;
    const std::uint32_t rest = it->second - static_cast<std::uint32_t>(size);
    freeBlocks_.erase(it);
    if (rest > 0) freeBlocks_[start + static_cast<std::uint32_t>(size)] = rest;
    usedBlocks_[start] = static_cast<std::uint32_t>(size);
    std::memset(bytes_.get() + start, 0, size);
    return bytes_.get() + start;
  }
  return nullptr;
}

void Memory::release(void* block) {
  if (!contains(block)) return;
  const auto start = static_cast<std::uint32_t>(static_cast<std::uint8_t*>(block) - bytes_.get());
  const auto used = usedBlocks_.find(start);
  if (used == usedBlocks_.end()) return;
  std::uint32_t begin = start;
  std::uint32_t size = used->second;
  usedBlocks_.erase(used);
  // The first free block behind this one; erasing it yields its successor, so the step back below
  // still finds the block in front.
  auto next = freeBlocks_.lower_bound(begin);
  if (next != freeBlocks_.end() && next->first == begin + size) {
    size += next->second;
    next = freeBlocks_.erase(next);
  }
  if (next != freeBlocks_.begin()) {
    auto previous = std::prev(next);
    if (previous->first + previous->second == begin) {
      begin = previous->first;
      size += previous->second;
      freeBlocks_.erase(previous);
    }
  }
  freeBlocks_[begin] = size;
}

bool Memory::contains(const void* pointer) const {
  const auto* byte = static_cast<const std::uint8_t*>(pointer);
  return byte >= bytes_.get() && byte < bytes_.get() + kAddressSpace;
}

FarPointer Memory::farPointerOf(const void* pointer) const {
  const auto linear = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(pointer) - bytes_.get());
  return {static_cast<std::uint16_t>(linear >> 4), static_cast<std::uint16_t>(linear & 15)};
}

}  // namespace machine
