/*
 * Waits for a command key after a question and carries the command out. waitCommandKey handles
 * typed keys and menu choices in one switch, because runMenuBar returns the scan code of the
 * matching key. Showing the result or leaving the menu keeps it waiting; a key that is not a
 * command ends the wait.
 */
#include "quiz/commands.h"

#include "platform/machine/bios.h"
#include "platform/machine/keys.h"
#include "platform/text/cp866.h"
#include "platform/ygraphics/ygraphics.h"
#include "quiz/exits.h"
#include "quiz/pull_down_menu.h"
#include "quiz/test_result.h"
#include "quiz/test_screen.h"

namespace quiz {
namespace {

namespace scan = machine::scan;

constexpr ygraphics::Box kTitleHighlight{8, 336, 81, 349};

constexpr auto kResultItem = text::cp866(u8"Результат");
constexpr auto kToTevItem = text::cp866(u8"Выход в TEV");
constexpr auto kToDosItem = text::cp866(u8"Выход в DOS");
// The menu keeps pointers to these texts, so they live at namespace scope. Their order fixes the
// numbers tested in runMenuBar.
constexpr const char* kMenuTexts[] = {kResultItem.c_str(), kToTevItem.c_str(), kToDosItem.c_str()};

void unhighlightTitle() {
  ygraphics::fillBox(colour::Cyan, ygraphics::Mode::Replace, kTitleHighlight);
  drawMenuTitle();
}

}  // namespace

std::uint8_t runMenuBar() {
  ygraphics::fillBox(colour::White, ygraphics::Mode::Replace, kTitleHighlight);
  drawMenuTitle();
  for (;;) {
    const std::uint8_t scanCode = bios::readSingleKey().scanCode;
    if (scanCode == scan::Esc) {
      unhighlightTitle();
      return kNoCommand;
    }
    if (scanCode != scan::Enter) continue;
    PullDownMenu menu;
    // The longest text has 11 characters, so the box spans x 8..112 and y 265..335, ending just
    // below the title highlight at 336.
    menu.create(8, 265, kMenuTexts, 3, colour::Black, colour::White, 0, 1);
    menu.draw();
    const int choice = menu.run();
    unhighlightTitle();
    // A choice of 0, from Esc in the menu, matches none of these, and the loop waits for Enter or
    // Esc again.
    if (choice == 1) return scan::F2;
    if (choice == 2) return scan::F3;
    if (choice == 3) return scan::Esc;
  }
}

void waitCommandKey() {
  drawKeyLine(colour::White);
  std::uint8_t chosen = kNoCommand;  // a command from the menu, acted on as if typed
  for (;;) {
    const std::uint8_t scanCode = chosen != kNoCommand ? chosen : bios::readSingleKey().scanCode;
    chosen = kNoCommand;
    switch (scanCode) {
      case scan::Esc:
        // No break is needed here or after F3: both exits are declared noreturn.
        exitToDos();
      case scan::F3:
        exitToTev();
      case scan::F2:
        showTestResult();
        break;
      case scan::F10:
        chosen = runMenuBar();
        break;
      default:
        drawKeyLine(colour::Black);
        return;
    }
  }
}

}  // namespace quiz
