// Standard output shown on the machine's text screen as the PC showed it, and passed on.
#include "platform/host/console_tee.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp866.h"
#include "support/headless_machine.h"

namespace {

// The cells are a fixed row of bytes with no terminator, so the length is given explicitly.
std::string row(const machine::TextScreen& text, int r) {
  return std::string(reinterpret_cast<const char*>(text.cells[r]), machine::kTextColumns);
}

std::string padded(std::string_view start) {
  std::string line(start);
  line.resize(machine::kTextColumns, ' ');
  return line;
}

TEST(ConsoleTee, TheTerminalGetsTheBytesAndTheTextScreenTheCharacters) {
  support::HeadlessMachine m;
  machine::Video& video = m.machine().video();
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  std::FILE* tee = host::openConsoleTee(pipeEnds[1], video);
  ASSERT_NE(tee, nullptr);
  const std::string banner = reinterpret_cast<const char*>(u8"\nTEV, version 2.00\nОшибка открытия файла\n");
  // A character split between two writes still arrives whole.
  std::fwrite(banner.data(), 1, 25, tee);
  std::fflush(tee);
  std::fwrite(banner.data() + 25, 1, banner.size() - 25, tee);
  std::fclose(tee);
  // With the write end closed, a read finding too little data returns instead of waiting forever.
  close(pipeEnds[1]);
  // One byte more than the banner, so that an extra byte passed on would show in the count.
  std::string passed(banner.size() + 1, '\0');
  EXPECT_EQ(read(pipeEnds[0], passed.data(), passed.size()), static_cast<ssize_t>(banner.size()));
  close(pipeEnds[0]);
  EXPECT_EQ(passed.substr(0, banner.size()), banner);

  const machine::TextScreen& text = video.text();
  EXPECT_EQ(row(text, 0), padded(""));
  EXPECT_EQ(row(text, 1), padded("TEV, version 2.00"));
  // Each Cyrillic letter is two bytes in UTF-8 but must take a single cell, in code page 866.
  EXPECT_EQ(row(text, 2), padded(text::cp866(u8"Ошибка открытия файла").view()));
  EXPECT_EQ(text.row, 3);
  EXPECT_EQ(text.column, 0);
}

TEST(TextScreen, LinesWrapAtTheLastColumnAndScrollAtTheLastRow) {
  support::HeadlessMachine m;
  machine::Video& video = m.machine().video();
  video.writeText(std::string(81, 'x'));
  EXPECT_EQ(video.text().row, 1);
  EXPECT_EQ(video.text().column, 1);
  // The return goes to column 0, and the backspace steps back onto the b, which c then overwrites.
  video.writeText("\rab\bc");
  EXPECT_EQ(row(video.text(), 1), padded("ac"));
  // Starting from row 1, 23 of the 24 line feeds reach row 24 and the last one scrolls, moving
  // "ac" up to row 0.
  for (int i = 0; i < 24; ++i) video.writeText("\nline " + std::to_string(i));
  EXPECT_EQ(video.text().row, 24);
  EXPECT_EQ(row(video.text(), 0), padded("ac")) << "the first line scrolled away";
  EXPECT_EQ(row(video.text(), 24), padded("line 23"));
}

}  // namespace
