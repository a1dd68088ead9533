/*
 * Takes the trainee's answers from the keyboard and shows them as they are entered. The two typed
 * fields share one loop, typeField, which admits characters from a given set, and convert the text
 * once Enter ends it. YesNoChooser works from scan codes and moves an exclusive-or highlight
 * instead. Nothing is kept between calls; typed text stays on the screen after Enter, so clearing
 * it is up to the caller, while the chooser blanks its own strip.
 */
#include "quiz/answer_fields.h"

#include <cstdlib>
#include <cstring>

#include "platform/machine/bios.h"
#include "platform/machine/dos.h"
#include "platform/machine/keys.h"
#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/test_screen.h"

namespace quiz {
namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEscape = 27;

// Characters typed into a field of `capacity` cells until Enter; Esc empties the field
// by erasing `eraseCount` cells. The text is in `buffer`, which holds capacity + 1 bytes.
void typeField(int x, int y, char* buffer, int capacity, int eraseCount, const char* accepted) {
  int n = 0;
  for (;;) {
    if (n < capacity) ygraphics::drawChar(colour::LightBlue, x + 8 * n, y, kFullBlock);
    const unsigned char c = readTypedKey();
    if (c == kCarriageReturn) break;
    if (c == kEscape) {
      eraseCells(x, y, eraseCount);
      n = 0;
    } else if (c != 0 && std::strchr(accepted, c) && n < capacity) {
      // The zero test comes first because strchr also finds the terminator, which would let a
      // function key in as a character.
      buffer[n] = static_cast<char>(c);
      ygraphics::drawChar(colour::Yellow, x + 8 * n, y, c);
      ++n;
    }
  }
  buffer[n] = '\0';
}

}  // namespace

unsigned char readTypedKey() {
  const unsigned char c = dos::readConsoleCharacter();
  if (c == 0) dos::readConsoleCharacter();
  return c;
}

std::int16_t NumberField(int x, int y) {
  char digits[9];
  typeField(x, y, digits, 8, 8, "0123456789");
  // Eight digits stay below 2^32, so the sum cannot overflow. The result keeps the low 16 bits:
  // 70000 gives 4464.
  std::uint32_t value = 0;
  for (const char* d = digits; *d; ++d) value = value * 10 + static_cast<std::uint32_t>(*d - '0');
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

double RealField(int x, int y) {
  char text[14];
  typeField(x, y, text, 13, 14, "0123456789-.");
  return std::strtod(text, nullptr);
}

namespace {

using ygraphics::Box;
using ygraphics::Mode;

constexpr int kZoneWidth = 40, kZoneHeight = 14;

// Neighbouring zones share a column: with x = 100, zone 1 covers 140..180 and zone 2 starts at
// 180.
Box zone(int x, int y, int index) { return {x + kZoneWidth * index, y, x + kZoneWidth * (index + 1), y + kZoneHeight}; }

// A second call on the same box restores its pixels, so calls must come in pairs unless the box is
// refilled.
void toggleHighlight(const Box& box) { ygraphics::fillBox(colour::Yellow, Mode::Xor, box); }

}  // namespace

int YesNoChooser(int x, int y) {
  const Box whole{x, y, x + 3 * kZoneWidth, y + kZoneHeight};
  constexpr int kYesZone = 0, kStarZone = 1, kNoZone = 2;
  ygraphics::fillBox(colour::LightGrey, Mode::Replace, whole);
  ygraphics::drawString(colour::Blue, x, y, text::cp866(u8" Да    *   Нет ").view());
  toggleHighlight(zone(x, y, kStarZone));
  // The star is lit until a first key, which is discarded; the choice then starts on the left
  // zone.
  bios::readSingleKey();
  toggleHighlight(zone(x, y, kStarZone));

  int choice = 1;
  toggleHighlight(zone(x, y, kYesZone));
  for (;;) {
    const std::uint8_t scanCode = bios::readSingleKey().scanCode;
    if (scanCode == machine::scan::Left || scanCode == machine::scan::Right) {
      toggleHighlight(zone(x, y, choice == 1 ? kYesZone : kNoZone));
      choice = choice == 1 ? 0 : 1;
      toggleHighlight(zone(x, y, choice == 1 ? kYesZone : kNoZone));
    } else if (scanCode == machine::scan::Enter) {
      ygraphics::fillBox(colour::LightGrey, Mode::Replace, whole);
      return choice;
    }
  }
}

}  // namespace quiz
