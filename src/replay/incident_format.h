#pragma once
// The incident file (".df") as it lies on disk: little-endian 16-bit words, texts in code
// page 866 each ended by '@'. A header (lastRecord, a reserved byte, the texts name, InfoStr
// and Name[0..15], 36 layout words, a reserved byte) and then records 0 to lastRecord of
// 21 words and three texts.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace replay::incident_format {

inline constexpr char kTerminator = '@';
inline constexpr int kHeaderNameCount = 16;  // Name[0..15]; 14 and 15 label the clocks
inline constexpr int kLayoutWords = 36;      // 20 to 35 are reserved
inline constexpr int kRecordWords = 21;
inline constexpr int kRecordTexts = 3;
inline constexpr std::size_t kRecordWordBytes = 2 * kRecordWords;

// The text buffers of the run, the terminating zero included: texts may be 12, 72, 14
// and 199 characters long. The title is shown only in the incident list, whose line holds
// 72 characters of it after the entry's number: it may be as long as that.
inline constexpr std::size_t kNameBytes = 13;
inline constexpr std::size_t kInfoStrBytes = 73;
inline constexpr std::size_t kParameterNameBytes = 15;
inline constexpr std::size_t kRecordTextBytes = 200;

// recordPos has an entry for each of records 0 to 999.
inline constexpr int kMaxRecords = 1000;
inline constexpr int kMaxLastRecord = kMaxRecords - 1;

// What the replay program takes: a longer text, more than kMaxRecords records or a file
// that ends before its last record, and it refuses the file as damaged. `name` keeps room
// for the library's extension, which the replay appends to it in place.
inline constexpr std::string_view kLibraryExtension = ".pdf";
inline constexpr std::size_t kMaxNameLength = kNameBytes - 1 - kLibraryExtension.size();
inline constexpr std::size_t kMaxInfoStrLength = kInfoStrBytes - 1;
inline constexpr std::size_t kMaxParameterNameLength = kParameterNameBytes - 1;
inline constexpr std::size_t kMaxRecordTextLength = kRecordTextBytes - 1;

// Layout words: x, y, width, height of each rectangle.
inline constexpr int kPane1Rect = 0, kPane2Rect = 4, kMessage1Rect = 8, kMessage2Rect = 12, kMessage3Rect = 16;
inline constexpr int kMessageWindows = 3;  // one for each record text

// Record kinds (w[0], signed).
inline constexpr std::int16_t kPictureRecord = 0;
inline constexpr std::int16_t kInstrumentStep = 200;  // and every negative kind
inline constexpr std::int16_t kCaptionRecord = 254;
inline constexpr std::int16_t kBoxRecord = 255;

// The incident files the catalogue finds: one mask per aircraft or helicopter type, in the
// order they are searched.
inline constexpr const char* kTypeMasks[] = {"134_??.df", "154_??.df", "a12_??.df", "a24_??.df",
                                             "an2_??.df", "i76_??.df", "k32_??.df", "mi6_??.df",
                                             "mi8_??.df", "y40_??.df", "y42_??.df"};

inline constexpr bool isDataFrame(int kind) { return kind >= 1 && kind <= 199; }
inline constexpr bool isInstrumentStep(int kind) { return kind == kInstrumentStep || kind < 0; }

// The words of a record, w[0] to w[20]. Every record carries its kind and the instruments'
// values; the other words mean what its kind says.
namespace record_word {
inline constexpr int kKind = 0;
inline constexpr int kVerticalSpeed = 5, kAirspeed = 6, kAltitude = 7, kDrum = 8;
}  // namespace record_word

// A data frame: a point in each track pane (offsets from the pane's top-left corner) and
// the two clocks.
namespace frame_word {
inline constexpr int kTrack1X = 1, kTrack1Y = 2, kTrack2X = 3, kTrack2Y = 4;
inline constexpr int kFirstUnused = 9;  // words 9 to 17 are never read by the programs
inline constexpr int kSeconds = 18;     // low byte clock 1, high byte clock 2
inline constexpr int kClock1 = 19;      // low byte hours, high byte minutes
inline constexpr int kClock2 = 20;
}  // namespace frame_word

// A picture record: where the picture's top-left corner lies, and the area saved under a
// temporary one (1: saved, shown, a key waited for, put back).
namespace picture_word {
inline constexpr int kX = 1, kY = 2, kWidth = 3, kHeight = 4, kTemporary = 5;
}  // namespace picture_word

// A box record: its rectangle; a frame of kFrameKind only where kFramed is not 0.
namespace box_word {
inline constexpr int kX = 1, kY = 2, kWidth = 3, kHeight = 4, kFramed = 5;
inline constexpr int kFillColour = 6, kFillPattern = 7, kFrameColour = 8, kFrameKind = 9;
}  // namespace box_word

// A caption record: plain text at (kX, kY), or with kBlock 1 a filled text block of
// kColumns by kLines.
namespace caption_word {
inline constexpr int kX = 1, kY = 2, kTextColour = 5, kColumns = 6, kLines = 7, kBlock = 8;
inline constexpr int kFillColour = 9, kFillPattern = 10;
}  // namespace caption_word

using Words = std::span<const std::int16_t, kRecordWords>;

// Byte 0 (low) or 1 (high) of a word, as the signed 8-bit number the clocks show.
inline constexpr int signedByte(std::int16_t word, int byte) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>((word >> (8 * byte)) & 0xFF));
}

// Clock 1 or 2 of a data frame (clock 0 or 1 here); each part a signed byte, which a
// damaged file may give outside a time of day.
struct ClockReading {
  int hours = 0, minutes = 0, seconds = 0;
};
inline constexpr int clockWord(int clock) { return frame_word::kClock1 + clock; }
inline constexpr ClockReading clockOf(Words w, int clock) {
  const std::int16_t hoursAndMinutes = w[clockWord(clock)];
  return {signedByte(hoursAndMinutes, 0), signedByte(hoursAndMinutes, 1), signedByte(w[frame_word::kSeconds], clock)};
}
// Sets the clock's three bytes, each taken as a byte.
inline constexpr void setClock(std::span<std::int16_t, kRecordWords> w, int clock, ClockReading time) {
  w[clockWord(clock)] = static_cast<std::int16_t>((time.hours & 0xFF) | (time.minutes & 0xFF) << 8);
  const int shift = 8 * clock;
  w[frame_word::kSeconds] =
      static_cast<std::int16_t>((w[frame_word::kSeconds] & ~(0xFF << shift)) | (time.seconds & 0xFF) << shift);
}

// Both clocks show for the whole incident when record 0, whatever its kind, gives clock 1
// at most 24 hours.
inline constexpr int kLastShownHours = 24;
inline constexpr bool clocksShown(Words record0) { return clockOf(record0, 0).hours <= kLastShownHours; }

// What the instruments show of a record's values: the needle tables hold an entry for each
// step of these ranges. Beyond them a needle stands at a stop: the variometer's where -30
// and +30 meet, the airspeed needle's below 90 and at its last mark from 810 on.
inline constexpr int kMinVerticalSpeed = -30, kMaxVerticalSpeed = 30;
inline constexpr int kAirspeedStep = 10, kLowestAirspeedMark = 90, kMaxAirspeed = 809;
inline constexpr int kMaxAltitude = INT16_MAX;  // the altimeter turns once per 1000; below 0 is off its scale
inline constexpr int kMaxDrum = 999;            // three drums

}  // namespace replay::incident_format
