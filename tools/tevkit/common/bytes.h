#pragma once
// Little-endian byte access for the data formats. The reader never reads past its data:
// every read reports whether the bytes were there.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tevkit {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t offset() const { return at_; }
  std::size_t size() const { return data_.size(); }
  std::size_t remaining() const { return data_.size() - at_; }
  bool atEnd() const { return at_ >= data_.size(); }
  void seek(std::size_t offset) { at_ = offset < data_.size() ? offset : data_.size(); }

  bool byte(std::uint8_t& value) {
    if (remaining() < 1) return false;
    value = data_[at_++];
    return true;
  }
  bool uword(std::uint16_t& value) {
    if (remaining() < 2) return false;
    value = static_cast<std::uint16_t>(data_[at_] | data_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool word(std::int16_t& value) {
    std::uint16_t raw;
    if (!uword(raw)) return false;
    value = static_cast<std::int16_t>(raw);
    return true;
  }
  bool dword(std::uint32_t& value) {
    if (remaining() < 4) return false;
    value = static_cast<std::uint32_t>(data_[at_]) | static_cast<std::uint32_t>(data_[at_ + 1]) << 8 |
            static_cast<std::uint32_t>(data_[at_ + 2]) << 16 | static_cast<std::uint32_t>(data_[at_ + 3]) << 24;
    at_ += 4;
    return true;
  }
  bool bytes(std::size_t count, std::span<const std::uint8_t>& out) {
    if (remaining() < count) return false;
    out = data_.subspan(at_, count);
    at_ += count;
    return true;
  }
  // The bytes before the next `terminator`, which is consumed; false at the end of the
  // data without one (the reader then stands at the end).
  bool until(std::uint8_t terminator, std::string& out) {
    out.clear();
    while (at_ < data_.size()) {
      const std::uint8_t c = data_[at_++];
      if (c == terminator) return true;
      out.push_back(static_cast<char>(c));
    }
    return false;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

struct ByteWriter {
  std::vector<std::uint8_t> data;

  void byte(unsigned value) { data.push_back(static_cast<std::uint8_t>(value)); }
  void word(int value) {
    byte(static_cast<unsigned>(value) & 0xFF);
    byte(static_cast<unsigned>(value) >> 8 & 0xFF);
  }
  void dword(std::uint32_t value) {
    word(static_cast<int>(value & 0xFFFF));
    word(static_cast<int>(value >> 16));
  }
  void bytes(std::span<const std::uint8_t> more) {
    for (const auto b : more) data.push_back(b);
  }
  void text(std::string_view more) {
    for (const char c : more) data.push_back(static_cast<std::uint8_t>(c));
  }
  void zeros(std::size_t count) { data.resize(data.size() + count, 0); }
};

}  // namespace tevkit
