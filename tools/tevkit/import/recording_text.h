#pragma once
// The text of a recorder's export as UTF-8, whatever the program that wrote it: a byte-order
// mark of UTF-8 is dropped, UTF-16 (with its mark) is converted, and a file that is not
// UTF-8 is read as Windows-1251, the code page of Russian Windows programs.

#include <cstdint>
#include <span>
#include <string>

namespace tevkit::recorder {

struct RecordingText {
  std::string utf8;
  std::string readAs;  // the encoding it was converted from, empty for UTF-8
};

// False when the bytes cannot be converted (UTF-16 cut in a character).
bool recordingText(std::span<const std::uint8_t> bytes, RecordingText& text);

}  // namespace tevkit::recorder
