#pragma once
// The three dials: variometer, airspeed indicator and altimeter. Each is drawn on its
// working area of the hidden page 1 and copied as one 120 x 95 block to page 0 through
// the dial transfer buffer the program lends. The variometer and airspeed needles stay on page 1 between calls
// and are taken off again by drawing them once more in exclusive-or mode; the altimeter
// starts from its clean copy every time.
//
// Page 1 as the replay engine lays it out when an incident is opened: working variometer
// at (520, 0), working airspeed indicator at (520, 100), working altimeter at (520, 200),
// clean altimeter at (400, 200) with the drum digit images 0 to 9 under it at
// (400 + 7d, 299), 7 x 7 pixels each.
//
// Each call leaves page 0 active and shown, the write mode at copy and the colour white.

#include <cstdint>

#include "platform/graphics/graphics.h"

namespace replay {

// What a needle dial remembers of the needle it left on page 1: the flat-table entries
// (x entry, y entry) of its end point, and whether it has drawn one since the dial was put
// on page 1.
struct NeedleState {
  std::int16_t lastX = 0;
  std::int16_t lastY = 0;
  std::uint8_t needleDrawn = 0;
};

// The replay engine sets both needleDrawn flags to 0 whenever it puts fresh dial faces on
// page 1, so that the first needle after that takes nothing off.
extern NeedleState variometerNeedle;
extern NeedleState airspeedNeedle;

// The dial transfer buffer, lent by the program for the run: room for a 121 x 101 image
// and for the quit question, which the incident list lends it on to.
void lendInstrumentImage(graphics::ImageBuffer buffer);
graphics::ImageBuffer instrumentImage();
// No buffer lent and no needle drawn, as the program starts.
void resetInstruments();

void drawVariometer(std::int16_t v, std::int16_t x, std::int16_t y);
void drawAirspeed(std::int16_t v, std::int16_t x, std::int16_t y);
// Altitude on the needle and the three-digit counter, the drum value on the three drums.
void drawAltimeter(std::int16_t altitude, std::int16_t drum, std::int16_t x, std::int16_t y);

}  // namespace replay
