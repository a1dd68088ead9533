/*
 * Finds a picture in a library file by its name. keyOf() brings the name into the stored form, and
 * findImage() compares it with one entry after another, using each entry's length to reach the
 * next. entryOf() lays out an entry at the same offsets that findImage() reads.
 */
#include "platform/imagelib/library.h"

#include <cstring>

namespace imagelib {

std::optional<Key> keyOf(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  // npos + 1 wraps to 0, so without this test a name with no dot would become its own extension.
  const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3 || extension.find('.') != std::string_view::npos) {
    return std::nullopt;
  }
  Key key;
  key.fill(' ');
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t i = 0; i < base.size() && i < 8; ++i) key[i] = upper(base[i]);
  // The dot is stored only with an extension, so "abc." and "abc" give the same key.
  if (!extension.empty()) {
    key[8] = '.';
    for (std::size_t i = 0; i < extension.size() && i < 3; ++i) key[9 + i] = upper(extension[i]);
  }
  return key;
}

std::array<std::uint8_t, kEntrySize> entryOf(const Key& key, std::uint32_t length) {
  std::array<std::uint8_t, kEntrySize> entry{};
  entry[0] = kMemberTag;
  std::memcpy(entry.data() + kKeyOffset, key.data(), kKeySize);
  // Low byte first: a length of 0x1234 is stored as 34 12 00 00.
  for (int i = 0; i < 4; ++i) entry[kLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return entry;
}

Lookup findImage(dos::Handle library, std::string_view name) {
  // A name without a key still walks the file, so a damaged library is reported ahead of NotFound.
  const auto key = keyOf(name);
  if (dos::seek(library, 0, dos::Origin::Start) < 0) return Lookup::ReadError;
  std::uint8_t header[kHeaderSize];
  const long got = dos::read(library, header, sizeof header);
  if (got < 0) return Lookup::ReadError;
  if (got < static_cast<long>(sizeof header) || header[0] != kLibraryMark) return Lookup::NotLibrary;
  // Positions in 64 bits: a member's length may be up to 4 GiB - 1 whatever a long holds, so
  // each step moves forward and the walk ends at the end of the file.
  std::int64_t entryAt = kHeaderSize;
  for (;;) {
    std::uint8_t entry[kEntrySize];
    const long read = dos::read(library, entry, sizeof entry);
    if (read < 0) return Lookup::ReadError;
    if (read < static_cast<long>(sizeof entry)) return Lookup::NotFound;
    if (entry[0] != kMemberTag) return Lookup::BadEntry;
    if (key && std::memcmp(entry + kKeyOffset, key->data(), kKeySize) == 0) return Lookup::Found;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = (length << 8) | entry[kLengthOffset + i];
    // From the first entry at 122, a picture of 1000 bytes puts the next entry at 122 + 84 + 1000
    // = 1206.
    entryAt += static_cast<std::int64_t>(kEntrySize) + length;
    if (dos::seek(library, entryAt, dos::Origin::Start) != entryAt) return Lookup::ReadError;
  }
}

}  // namespace imagelib
