#pragma once
// The incident file (".df") as it lies on disk: little-endian 16-bit words, texts in code
// page 866 each ended by '@'. A header (lastRecord, a reserved byte, the texts name, InfoStr
// and Name[0..15], 36 layout words, a reserved byte) and then records 0 to lastRecord of
// 21 words and three texts.

#include <cstddef>
#include <cstdint>

namespace replay::incident_format {

inline constexpr char kTerminator = '@';
inline constexpr int kHeaderNameCount = 16;  // Name[0..15]; 14 and 15 label the clocks
inline constexpr int kLayoutWords = 36;      // 20 to 35 are reserved
inline constexpr int kRecordWords = 21;
inline constexpr int kRecordTexts = 3;
inline constexpr std::size_t kRecordWordBytes = 2 * kRecordWords;

// The text buffers of the run, the terminating zero included: texts may be 12, 70, 14
// and 199 characters long.
inline constexpr std::size_t kNameBytes = 13;
inline constexpr std::size_t kInfoStrBytes = 71;
inline constexpr std::size_t kParameterNameBytes = 15;
inline constexpr std::size_t kRecordTextBytes = 200;

// recordPos has an entry for each of records 0 to 999.
inline constexpr int kMaxRecords = 1000;
inline constexpr int kMaxLastRecord = kMaxRecords - 1;

// Layout words: x, y, width, height of each rectangle.
inline constexpr int kPane1Rect = 0, kPane2Rect = 4, kMessage1Rect = 8, kMessage2Rect = 12, kMessage3Rect = 16;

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

}  // namespace replay::incident_format
