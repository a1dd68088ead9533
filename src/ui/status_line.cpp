/*
 * Draws the key help in the bottom text row from tables of pieces, each a start column, a bar
 * width, a colour and a text. Everything goes through put, which fixes the row and the cyan
 * background. The two whole-line forms begin by wiping the row, and drawStatusCell repaints one
 * word at the same columns, so the tables must agree on positions.
 */
#include "ui/status_line.h"

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/text/cp866.h"
#include "ui/screen_text.h"

namespace ui {
namespace {

constexpr std::int16_t kRow = 24;
constexpr std::int16_t kCyan = 3;
constexpr std::int16_t kBlack = 0;
constexpr std::int16_t kRed = 4;
constexpr std::int16_t kWhite = 15;

struct Piece {
  std::int16_t cx;
  std::int16_t n;
  std::int16_t colour;
  const char* text;
};

// The gaps are sized for the descriptions: F1 stands in columns 4 and 5, so its dash goes to
// column 6 and its word to column 7. Moving a name means moving its entries in the tables below.
constexpr const char* kKeyNames = "    F1         F2        F3        F7        F8      F9            F10";
constexpr auto kDashHelp = text::cp866(u8"-Помощь");
constexpr auto kDashData = text::cp866(u8"-Данные");
constexpr auto kDashIncident = text::cp866(u8"-Случай");
constexpr auto kDashBackwards = text::cp866(u8"-Назад");
constexpr auto kDashStep = text::cp866(u8"-Шаг");
constexpr auto kDashSettings = text::cp866(u8"-Настройка");
constexpr auto kDashMenu = text::cp866(u8"-Меню");
constexpr auto kHelp = text::cp866(u8"Помощь");
constexpr auto kData = text::cp866(u8"Данные");
constexpr auto kIncident = text::cp866(u8"Случай");
constexpr auto kBackwards = text::cp866(u8"Назад");
constexpr auto kStep = text::cp866(u8"Шаг");
constexpr auto kSettings = text::cp866(u8"Настройка");
constexpr auto kMenu = text::cp866(u8"Меню");

// The key names must stay first: their bar runs from 0 to 8 * 80 = 640 and would wipe words drawn
// before it.
constexpr Piece kMenuForm[] = {
    {0, 81, kRed, kKeyNames},        {6, 7, kBlack, kDashHelp},       {17, 7, kBlack, kDashData},
    {27, 7, kBlack, kDashIncident},  {37, 6, kBlack, kDashBackwards}, {47, 4, kBlack, kDashStep},
    {55, 10, kBlack, kDashSettings}, {70, 5, kBlack, kDashMenu},
};

struct Cell {
  std::int16_t cx;
  std::int16_t n;
  const char* text;
};

// Indexed by StatusCell.
constexpr Cell kCells[] = {
    {7, 6, kHelp},  {18, 6, kData},     {28, 6, kIncident}, {38, 5, kBackwards},
    {48, 3, kStep}, {56, 9, kSettings}, {71, 4, kMenu},
};

void put(std::int16_t cx, std::int16_t n, std::int16_t colour, const char* text) {
  putScreenText(cx, kRow, n, kCyan, colour, graphics::SOLID_FILL, text);
}

void put(const Piece& piece) { put(piece.cx, piece.n, piece.colour, piece.text); }

}  // namespace

void drawMenuStatusLine() {
  for (const Piece& piece : kMenuForm) put(piece);
}

void drawReplayStatusLine(bool backwards, bool stepMode) {
  // "Назад" and "Шаг" are split from their dashes so that the word alone can turn white.
  const Piece replayForm[] = {
      {0, 81, kRed, kKeyNames},
      {37, 1, kBlack, "-"},
      {47, 1, kBlack, "-"},
      {6, 7, kBlack, kDashHelp},
      {17, 7, kBlack, kDashData},
      {27, 7, kBlack, kDashIncident},
      {38, 5, backwards ? kWhite : kBlack, kBackwards},
      {48, 3, stepMode ? kWhite : kBlack, kStep},
      {55, 10, kBlack, kDashSettings},
      {70, 4, kBlack, kDashMenu},
  };
  for (const Piece& piece : replayForm) put(piece);
}

void drawStatusCell(StatusCell cell, bool highlighted) {
  const Cell& c = kCells[static_cast<int>(cell)];
  // For Help the bar ends at x = 96, where the sixth letter starts, so that letter changes colour
  // by being drawn over itself.
  put(c.cx, c.n, highlighted ? kWhite : kBlack, c.text);
}

}  // namespace ui
