#pragma once
// Image libraries: files of named PCX pictures. A 122-byte header (first byte 70h), then
// members back to back to the end of the file: an 84-byte entry (tag 1, the 12-byte key of
// the name at offset 1, the picture's length at offset 14, 32 bits little-endian) and the
// picture. There is no count and no end mark.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/machine/dos.h"

namespace imagelib {

inline constexpr std::size_t kHeaderSize = 122;
inline constexpr std::size_t kEntrySize = 84;
inline constexpr std::size_t kKeySize = 12;
inline constexpr std::size_t kKeyOffset = 1;
inline constexpr std::size_t kLengthOffset = 14;
inline constexpr std::uint8_t kLibraryMark = 0x70;
inline constexpr std::uint8_t kMemberTag = 1;

using Key = std::array<char, kKeySize>;

// The key a picture's name is stored under: a-z in upper case, other characters as they
// are, the part before the dot padded with spaces to 8, then the dot and the extension
// ("var.pcx" is "VAR     .PCX"). A DOS name with a shorter extension or none is padded with
// spaces to 12 ("abc" is "ABC" and nine spaces). A name that is not a DOS name (no part
// before the dot, more than 8 characters before it or 3 after, a second dot) has no key: no
// member answers to it, so a long name never finds the picture of a name it shortens to.
std::optional<Key> keyOf(std::string_view name);

// The entry written before a picture of `length` bytes, its unread bytes zero.
std::array<std::uint8_t, kEntrySize> entryOf(const Key& key, std::uint32_t length);

enum class Lookup { Found, NotLibrary, BadEntry, NotFound, ReadError };

// Walks the library open at `library` from its start to the first member stored under the
// name's key. When Found, the file stands at the first byte of that member's picture.
Lookup findImage(dos::Handle library, std::string_view name);

}  // namespace imagelib
