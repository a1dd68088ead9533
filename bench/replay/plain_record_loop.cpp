/*
 * Indexes the records of an incident file by byte offset, then replays them by reading each one
 * from disk again and drawing it straight into the pages. The constructor does the indexing and
 * leaves a descriptor open; a pass decodes record after record into one reused structure and hands
 * its words and texts to the drawing helpers. Needles are composed on page 1 and copied over,
 * while everything else is drawn on page 0. The last needles, the pixels under the markers and the
 * idle counts outlive a pass, so the next pass starts by erasing what the previous one left. The
 * pages belong to the caller and must outlive the object.
 */
#include "plain_record_loop.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/glyphs/glyph_table.h"
#include "replay/needle_tables.h"

namespace bench {
namespace {

namespace format = replay::incident_format;
namespace word = format::frame_word;

constexpr std::uint8_t kGrey = 7, kBlue = 1, kRed = 4, kDarkGrey = 8, kWhite = 15, kBlack = 0;
constexpr int kDialWidth = 120, kDialHeight = 95, kInstrumentY = 238;
// Each dial is 120 wide, so the first covers columns 5 to 124 and the second 124 to 243. They
// share column 124, which keeps the pixels of the dial copied last.
constexpr int kDialX[2] = {5, 124};
constexpr int kPane[2][2] = {{248, 38}, {248, 238}};
constexpr int kWindow[3][4] = {{1, 15, 244, 77}, {1, 93, 244, 73}, {1, 167, 244, 68}};
constexpr int kInfoLineX = 248, kInfoLineY = 15, kClockDx[2] = {125, 319};
constexpr int kBarX = 255, kBarY = 29, kBarTrack = 373;

const replay::NeedleDial& dialOf(int dial) { return dial == 0 ? replay::variometerDial : replay::airspeedDial; }

std::int16_t wordAt(const std::uint8_t* bytes) {
  // Low byte first, whatever the host's byte order; the cast makes the value signed. Bytes 0x38
  // 0xFF give 0xFF38, which is -200.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8));
}

}  // namespace

PlainRecordLoop::PlainRecordLoop(const std::string& path, machine::Page* pages) : pages_(pages) {
  // Where the records lie, found once as the replay finds them when it opens the file.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // With no offsets records() is -1, so opened() is false and a pass does nothing.
  if (!file) return;
  std::vector<std::uint8_t> all;
  for (int c; (c = std::fgetc(file)) != EOF;) all.push_back(static_cast<std::uint8_t>(c));
  std::fclose(file);
  constexpr int kHeaderTexts = 2 + format::kHeaderNameCount;  // name, InfoStr, Name[0..15]
  std::size_t at = 3;                                         // lastRecord and a reserved byte
  // Each terminator adds one to `texts`, and the step of `at` follows the count, so the scan stops
  // on the byte just after the last text.
  for (int texts = 0; at < all.size() && texts < kHeaderTexts; ++at) texts += all[at] == format::kTerminator;
  at += 2 * format::kLayoutWords + 1;
  // A tail too short for a record's words is not counted as a record.
  while (at + format::kRecordWordBytes <= all.size()) {
    positions_.push_back(static_cast<std::uint32_t>(at));
    at += format::kRecordWordBytes;
    for (int texts = 0; at < all.size() && texts < format::kRecordTexts; ++at) texts += all[at] == format::kTerminator;
  }
  // The end of the last record closes the list: n records have n + 1 offsets, and record i reaches
  // from offset i to offset i + 1.
  positions_.push_back(static_cast<std::uint32_t>(at));
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

PlainRecordLoop::~PlainRecordLoop() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// `index` must lie between 0 and records() - 1, since the next offset is read too.
bool PlainRecordLoop::readRecord(int index, Record& record) {
  const std::size_t size = positions_[index + 1] - positions_[index];
  bytes_.resize(size);
  // pread takes its own offset, so a new pass needs no rewind. A short read counts as failure.
  if (pread(descriptor_, bytes_.data(), size, positions_[index]) != static_cast<ssize_t>(size)) return false;
  for (int i = 0; i < format::kRecordWords; ++i) record.w[i] = wordAt(bytes_.data() + 2 * i);
  std::size_t at = format::kRecordWordBytes;
  for (std::string& text : record.str) {
    const std::size_t end =
        std::find(bytes_.begin() + static_cast<long>(at), bytes_.end(), format::kTerminator) - bytes_.begin();
    text.assign(reinterpret_cast<const char*>(bytes_.data()) + at, end - at);
    at = end + 1;
  }
  return true;
}

// Both corners are inclusive, and nothing is clipped: the caller keeps the rectangle on the page.
void PlainRecordLoop::fill(int page, int left, int top, int right, int bottom, std::uint8_t colour) {
  for (int y = top; y <= bottom; ++y) std::memset(pages_[page][y] + left, colour, right - left + 1);
}

void PlainRecordLoop::text(int x, int y, const char* text, std::uint8_t colour) {
  for (; *text; ++text, x += 8) {
    // Eight bytes a glyph, one per row, the high bit leftmost. 'A' is 65, so its rows start at
    // byte 520; codes above 127 fold onto the lower half. Only set bits are drawn, so callers
    // clear the background first.
    const std::uint8_t* glyph = glyphs::glyphTable + (static_cast<std::uint8_t>(*text) & 0x7F) * 8;
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit)
        if (glyph[row] & (0x80 >> bit)) pages_[0][y + row][x + bit] = colour;
  }
}

// Erases the last needle and draws the new one by XOR on page 1, then copies the dial to page 0
// through the image buffer.
void PlainRecordLoop::needle(int dial, int index) {
  const replay::NeedleDial& d = dialOf(dial);
  const auto draw = [&](int to) {
    int x = d.pivotX, y = d.pivotY;
    const int x2 = d.endX(to), y2 = d.endY(to);
    const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y), sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
    // Integer line stepping, both ends included. From (0,0) to (3,1) the error starts at 3 - 1 = 2
    // and the pixels are (0,0), (1,0), (2,1), (3,1). Each is visited once; a second visit would
    // cancel the XOR.
    for (int error = dx + dy;;) {
      pages_[1][y][x] ^= kWhite;
      if (x == x2 && y == y2) break;
      const int twice = 2 * error;
      if (twice >= dy) error += dy, x += sx;
      if (twice <= dx) error += dx, y += sy;
    }
  };
  // Drawing the same line again restores the face, so the index kept here must be the one last
  // drawn. -1 means no needle yet.
  if (lastNeedle_[dial] >= 0) draw(lastNeedle_[dial]);
  draw(index);
  lastNeedle_[dial] = index;
  dialImage_.resize(kDialWidth * kDialHeight);
  for (int row = 0; row < kDialHeight; ++row)
    std::memcpy(dialImage_.data() + row * kDialWidth, pages_[1][d.faceY + row] + d.faceX, kDialWidth);
  for (int row = 0; row < kDialHeight; ++row)
    std::memcpy(pages_[0][kInstrumentY + row] + kDialX[dial], dialImage_.data() + row * kDialWidth, kDialWidth);
}

void PlainRecordLoop::marker(Marker& marker, int x, int y) {
  // The old background goes back before the new one is saved. Markers of neighbouring records
  // overlap, and the save would otherwise pick up white pixels of the old marker.
  if (marker.x >= 0)
    for (int row = 0; row < 3; ++row) std::memcpy(pages_[0][marker.y - 1 + row] + marker.x - 1, marker.under[row], 3);
  // Set before the save, so the red dot is part of the background and stays behind as the track
  // when the marker moves on.
  pages_[0][y][x] = kRed;
  for (int row = 0; row < 3; ++row) std::memcpy(marker.under[row], pages_[0][y - 1 + row] + x - 1, 3);
  fill(0, x - 1, y - 1, x + 1, y + 1, kWhite);
  marker.x = x;
  marker.y = y;
}

// The window cleared with its frame, then the text wrapped inside it.
void PlainRecordLoop::message(int window, const std::string& message, std::uint8_t colour) {
  const int x = kWindow[window][0], y = kWindow[window][1], w = kWindow[window][2], h = kWindow[window][3];
  fill(0, x, y, x + w - 1, y + h - 1, kGrey);
  fill(0, x, y, x + w - 1, y, kWhite);
  fill(0, x, y + h - 1, x + w - 1, y + h - 1, kWhite);
  for (int row = y; row < y + h; ++row) pages_[0][row][x] = pages_[0][row][x + w - 1] = kWhite;
  fill(0, x + 3, y + 3, x + w - 5, y + h - 5, kGrey);
  const std::size_t perLine = static_cast<std::size_t>((w - 8) / 8 + 1);
  for (std::size_t at = 0, line = 0; at < message.size() && 14 * line + 12 <= static_cast<std::size_t>(h);
       at += perLine, ++line)
    text(x + 4, y + 14 * static_cast<int>(line) + 4, message.substr(at, perLine).c_str(), colour);
}

void PlainRecordLoop::replayOnce() {
  Record record;
  const int last = records() - 1;
  for (int i = 0; i <= last; ++i) {
    // A failed read ends the pass and leaves the pages as they are.
    if (!readRecord(i, record)) return;
    needle(0, replay::variometerIndex(record.w[format::record_word::kVerticalSpeed]));
    needle(1, replay::airspeedIndex(record.w[format::record_word::kAirspeed]));
    marker(markers_[0], kPane[0][0] + record.w[word::kTrack1X], kPane[0][1] + record.w[word::kTrack1Y]);
    marker(markers_[1], kPane[1][0] + record.w[word::kTrack2X], kPane[1][1] + record.w[word::kTrack2Y]);
    for (int k = 0; k < format::kMessageWindows; ++k) {
      if (record.str[k].empty()) {
        // Equality clears the window once, at the twentieth record in a row without a text: after
        // a text in record 0 that is record 20. The count then runs on until a new text resets it.
        if (++idle_[k] == 20) message(k, "", kGrey);
        continue;
      }
      idle_[k] = 0;
      // The third window turns red for a text that begins with a dot, as ".Alarm" does; the dot
      // itself is drawn too.
      message(k, record.str[k], k < 2 ? kBlue : record.str[k][0] == '.' ? kRed : kDarkGrey);
    }
    for (int clock = 0; clock < 2; ++clock) {
      const format::ClockReading time = format::clockOf(format::Words(record.w), clock);
      char digits[16];
      std::snprintf(digits, sizeof digits, "%2.2d:%2.2d:%2.2d", time.hours, time.minutes, time.seconds);
      const int x = kInfoLineX + kClockDx[clock], y = kInfoLineY + 3;
      fill(0, x, y, x + 64, y + 7, kGrey);
      text(x, y, digits, clock == 0 ? kBlack : kRed);
    }
    fill(0, kBarX - 1, kBarY, kBarX + kBarTrack + 1, kBarY + 3, kRed);
    fill(0, kBarX, kBarY + 1, kBarX + kBarTrack, kBarY + 2, kGrey);
    // With 1000 records, record 500 gives 500 * 373 / 999 = 186 and the last gives 373. The max
    // avoids a division by zero for a single record. At 0 one column is still coloured, as fill
    // includes both ends.
    const int filled = i * kBarTrack / std::max(last, 1);
    fill(0, kBarX, kBarY + 1, kBarX + filled, kBarY + 2, 12);
    if (filled < kBarTrack) fill(0, kBarX + filled + 1, kBarY + 1, kBarX + kBarTrack, kBarY + 2, kGrey);
  }
}

}  // namespace bench
