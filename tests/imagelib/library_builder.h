#pragma once
// Image library files for tests, member by member.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/imagelib/library.h"

namespace fixture {

class LibraryBuilder {
 public:
  LibraryBuilder() : bytes_(imagelib::kHeaderSize, 0) { bytes_[0] = imagelib::kLibraryMark; }

  // A member under the key of `name`; `length` is what the entry claims, by default the truth.
  LibraryBuilder& add(std::string_view name, const std::vector<std::uint8_t>& picture, std::int64_t length = -1,
                      std::uint8_t tag = imagelib::kMemberTag) {
    auto entry =
        imagelib::entryOf(*imagelib::keyOf(name),
                          static_cast<std::uint32_t>(length < 0 ? static_cast<std::int64_t>(picture.size()) : length));
    entry[0] = tag;
    bytes_.insert(bytes_.end(), entry.begin(), entry.end());
    bytes_.insert(bytes_.end(), picture.begin(), picture.end());
    return *this;
  }
  std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace fixture
