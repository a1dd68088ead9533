/*
 * Opens the help window over a patterned page, with scripted keys that take a picture and then
 * press Esc. The picture shows what was drawn, and the page afterwards shows whether everything
 * under the window came back.
 */
#include "ui/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/machine/dos.h"
#include "platform/text/cp866.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"
#include "ui/notices.h"

namespace {

using uitest::expectText;
using uitest::readShot;
using uitest::ToolkitScreen;

TEST(Help, ShowsTheHotKeysAndPutsEverythingBack) {
  support::TempDirectory dir;
  ToolkitScreen m("shot:help.png Esc");
  auto& page = m.machine().video().page(0);
  // Neighbouring pixels differ, so a background put back in the wrong place would show up.
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) page[y][x] = static_cast<std::uint8_t>((x + 2 * y) % 16);
  const auto before = m.page0();
  ui::waitAnyKey();  // start-up's first call
  ui::showHelp();

  EXPECT_EQ(m.differenceFrom(before), "");
  // The temporary file must be gone once the help is closed.
  EXPECT_FALSE(dos::resolve("temp1tmp3.t12"));

  const auto shot = readShot("help.png");
  EXPECT_EQ(shot.at(72, 70), 15);
  EXPECT_EQ(shot.at(560, 224), 15);
  EXPECT_EQ(shot.at(73, 71), 8);
  // The pixel just left of the frame still has its pattern colour, so the window starts exactly at
  // x = 72.
  EXPECT_EQ(shot.at(71, 70), before[70 * 640 + 71]);
  expectText(shot, 224, 89, text::cp866(u8"   ГОРЯЧИЕ КЛАВИШИ  "), 10, 8);
  expectText(shot, 104, 103, text::cp866(u8"F2 - данные о происшествии (экипаж,метеоусловия и т.д.)"), 7, 8);
  expectText(shot, 104, 117, text::cp866(u8"F3 - выбрать происшествие"), 7, 8);
  expectText(shot, 104, 187, text::cp866(u8"F10 - выход в меню (Esc - возврат)"), 7, 8);
  EXPECT_EQ(shot.at(0, 336), 3);  // the press-any-key line
}

}  // namespace
