#pragma once
// Conventional memory of the machine: one megabyte addressed by segment and offset, with
// a heap from which the programs allocate their buffers. A heap of fixed size fails as
// DOS's did when it runs out; a test can also make the Nth allocation fail.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace machine {

struct FarPointer {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  std::uint32_t linear() const { return (std::uint32_t{segment} << 4) + offset; }
  friend bool operator==(const FarPointer&, const FarPointer&) = default;
};

inline constexpr std::uint32_t kHeapStart = 0x10000;
inline constexpr std::uint32_t kHeapEnd = 0xA0000;  // 576 KiB of heap under the 640 KiB line
// Segment FFFFh reaches 64 KiB past one megabyte.
inline constexpr std::uint32_t kAddressSpace = 0x110000;

class Memory {
 public:
  Memory();

  // A block of zeroed memory, or nullptr when none can be had.
  void* allocate(std::size_t bytes);
  void release(void* block);

  // The address that a far pointer reaches, wrapped into the address space.
  std::uint8_t* at(FarPointer pointer) { return bytes_.get() + pointer.linear() % kAddressSpace; }
  std::uint8_t* at(std::uint32_t linear) { return bytes_.get() + linear % kAddressSpace; }
  // The far pointer of a block from this memory, its offset below 16.
  FarPointer farPointerOf(const void* pointer) const;
  bool contains(const void* pointer) const;

  // Test hook: the nth allocation from now fails (1 is the next one); 0 turns it off.
  void failAllocationAt(int nth) { failCountdown_ = nth; }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::map<std::uint32_t, std::uint32_t> freeBlocks_;  // start -> size, in bytes
  std::map<std::uint32_t, std::uint32_t> usedBlocks_;
  int failCountdown_ = 0;
};

}  // namespace machine
