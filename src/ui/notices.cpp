/*
 * Puts short notices and questions over the running screen as growing boxes of text and waits for
 * a key where one is needed. showThreeLines joins box, text and waitAnyKey for both the
 * damaged-file notice and the start hint, while confirmQuit saves and restores its own patch of
 * screen. The drawing colour goes back through SavedColour, but the fill style stays as last set.
 * Whether statusSave is empty decides if waitAnyKey waits at all.
 */
#include "ui/notices.h"

#include "platform/machine/bios.h"
#include "platform/machine/keys.h"
#include "platform/text/cp866.h"
#include "ui/text_drawing.h"

namespace ui {

graphics::ImageBuffer statusSave;

// With the buffer empty again, the next waitAnyKey takes its allocating branch and returns without
// waiting.
void resetState() { statusSave = {}; }

namespace {

constexpr int kWhite = 15;
constexpr int kQuestionLeft = 214, kQuestionTop = 161, kQuestionRight = 440, kQuestionBottom = 189;

constexpr auto kWaitLine1 = text::cp866(u8"  Подождите, пожалуйста...  ");
constexpr auto kWaitLine2 = text::cp866(u8"  Тестирование:             ");
constexpr auto kQuitQuestion = text::cp866(u8"  Закончить работу(Д/Н)?  ");
constexpr auto kPressAnyKey = text::cp866(u8"Для продолжения нажмите любую клавишу...");
constexpr auto kDamagedLine1 = text::cp866(u8"Файл происшествия поврежден:");
constexpr auto kDamagedLine3 = text::cp866(u8"Выберите другое происшествие.");
constexpr auto kHintLine1 = text::cp866(u8"Для начала работы надо выбрать");
constexpr auto kHintLine2 = text::cp866(u8"пункт меню \"Случай \" или    ");
constexpr auto kHintLine3 = text::cp866(u8"нажать <ALT+C>                ");

// The key positions of Д and Н on the Russian layout (Latin L and Y).
constexpr std::uint8_t kYesScanCode = 0x26;
constexpr std::uint8_t kNoScanCode = 0x15;

// A white outline growing sideways from the middle of the screen, filled as it grows:
// k from first to last in steps of 4. Leaves the drawing colour white.
void growBox(int first, int last, int top, int bottom, int fillColour) {
  graphics::setcolor(kWhite);
  graphics::setlinestyle(graphics::SOLID_LINE, 0xFFFF, graphics::NORM_WIDTH);
  graphics::setfillstyle(graphics::SOLID_FILL, fillColour);
  // Each bar covers the sides of the outline before it: k = 1 draws sides at 317 and 321, and k =
  // 5 fills 314 to 324 over them.
  for (int k = first; k <= last; k += 4) {
    graphics::rectangle(318 - k, top, 320 + k, bottom);
    graphics::bar(319 - k, top + 1, 319 + k, bottom - 1);
  }
}

// Three white lines in the start hint's box, until a key.
void showThreeLines(int fillColour, const char* line1, const char* line2, const char* line3) {
  {
    SavedColour saved;
    growBox(1, 125, 154, 203, fillColour);
    graphics::outtextxy(197, 161, line1);
    graphics::outtextxy(197, 175, line2);
    graphics::outtextxy(197, 189, line3);
  }
  // SavedColour has ended by here, so the caller's colour is back before the wait.
  waitAnyKey();
}

}  // namespace

void showWaitNotice() {
  SavedColour saved;
  growBox(1, 105, 162, 196, 2);
  graphics::outtextxy(212, 171, kWaitLine1);
  graphics::outtextxy(212, 179, kWaitLine2);
}

unsigned quitQuestionImageSize() {
  return graphics::imagesize(kQuestionLeft, kQuestionTop, kQuestionRight, kQuestionBottom);
}

int confirmQuit(graphics::ImageBuffer underneath) {
  // The copy must be taken before the box is drawn. The last step, k = 104, reaches from 214 to
  // 424, inside the saved 214 to 440.
  graphics::getimage(kQuestionLeft, kQuestionTop, kQuestionRight, kQuestionBottom, underneath);
  {
    SavedColour saved;
    growBox(0, 104, 161, 189, 12);
    graphics::outtextxy(216, 171, kQuitQuestion);
  }
  for (;;) {
    // Other keys are dropped and the question stays up.
    const std::uint8_t scanCode = bios::readSingleKey().scanCode;
    if (scanCode == kYesScanCode || scanCode == kNoScanCode) {
      graphics::putimage(kQuestionLeft, kQuestionTop, underneath, graphics::COPY_PUT);
      return scanCode == kYesScanCode ? 1 : 0;
    }
  }
}

void waitAnyKey() {
  if (!statusSave) {
    statusSave = graphics::allocateImage(graphics::imagesize(0, 335, 639, 349));
    return;
  }
  // The copy starts at row 336, one row below the area sized above, so it fits the buffer.
  graphics::getimage(0, 336, 639, 349, statusSave);
  graphics::setfillstyle(graphics::SOLID_FILL, 3);
  graphics::bar(0, 336, 639, 349);
  {
    SavedColour saved;
    graphics::setcolor(0);
    graphics::outtextxy(160, 339, kPressAnyKey);
  }
  bios::readSingleKey();
  graphics::putimage(0, 336, statusSave, graphics::COPY_PUT);
}

void showDamagedFileNotice(const char* fileName) { showThreeLines(4, kDamagedLine1, fileName, kDamagedLine3); }

void showStartHint() {
  showThreeLines(1, kHintLine1, kHintLine2, kHintLine3);
  // The hint's last box spans 193 to 445, so this bar covers its outline too.
  graphics::setfillstyle(graphics::SOLID_FILL, 8);
  graphics::bar(190, 154, 450, 203);
}

}  // namespace ui
