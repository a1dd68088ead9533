/*
 * Saves the rectangle under the help window to a file, draws the window with its title and key
 * list, and reverses this after a key.
 */
#include "ui/help.h"

#include "platform/machine/dos.h"
#include "platform/pcx/toolkit.h"
#include "platform/text/cp866.h"
#include "ui/notices.h"
#include "ui/window.h"

namespace ui {
namespace {

constexpr const char* kSnapshot = "temp1tmp3.t12";

constexpr auto kTitle = text::cp866(u8"   ГОРЯЧИЕ КЛАВИШИ  ");
constexpr auto kLine1 = text::cp866(u8"F2 - данные о происшествии (экипаж,метеоусловия и т.д.)");
constexpr auto kLine2 = text::cp866(u8"F3 - выбрать происшествие");
constexpr auto kLine3 = text::cp866(u8"F4 - переключить приборы");
constexpr auto kLine4 = text::cp866(u8"F7 - режим прокрутки назад вкл/выкл");
constexpr auto kLine5 = text::cp866(u8"F8 - пошаговый режим вкл/выкл");
constexpr auto kLine6 = text::cp866(u8"F9 - настройка");
constexpr auto kLine7 = text::cp866(u8"F10 - выход в меню (Esc - возврат)");
// Shown in this order from row 3, so the seven lines end at row 9 and one more would take row 10.
constexpr const char* kLines[] = {kLine1, kLine2, kLine3, kLine4, kLine5, kLine6, kLine7};

}  // namespace

void showHelp() {
  const Window help(9, 5, 62, 12, 3, 8, 7, 15, 1, 8, 14);
  // Must come before the window is drawn. The corner 72, 56 is repeated in the restoring call, so
  // both change together if the window moves.
  pcx::saveScreenImage(kSnapshot, 72, 56, 568, 280, 0);
  help.draw(false);
  help.putField(20, 2, 18, 8, 10, 1, kTitle);
  std::int16_t row = 3;
  for (const char* line : kLines) help.putText(5, row++, line);
  waitAnyKey();
  // The picture is read back from the file, so the file can be removed only afterwards.
  pcx::showImageFile(kSnapshot, 72, 56, 0);
  dos::remove(kSnapshot);
}

}  // namespace ui
