#pragma once
// tev in a window on a virtual X display of its own, driven as a user drives it: each key is
// typed once the window shows the screen that waits for it, so that no key falls into the
// discard that follows every key read.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program_process.h"
#include "window_picture.h"
#include "x_display.h"

namespace e2e {

// How long a whole run may take before a test gives up on it.
inline constexpr int kPatienceMs = 60'000;

using Screen = std::function<bool(const support::WindowPicture&)>;

class WindowSession {
 public:
  // Whether the tools are there; the display started.
  static bool toolsInstalled();
  WindowSession();

  bool displayRunning() const { return display_.running(); }
  const std::string& displayName() const { return display_.name(); }

  // Starts the program on the display with the environment added and waits for its window.
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env);
  // Types the keys (xdotool names), then waits until the window shows the screen; false
  // when it does not in time.
  bool step(const std::vector<std::string>& keys, const Screen& shown);
  // What the window showed at the last step.
  const support::WindowPicture& lastPicture() const { return last_; }
  support::ProgramProcess& program() { return *program_; }
  const std::string& window() const { return window_; }
  support::XDisplay& display() { return display_; }

 private:
  support::XDisplay display_;
  std::unique_ptr<support::ProgramProcess> program_;
  std::string window_;
  support::WindowPicture last_;
};

// Places of a screen whose colours the programs fix.
struct Place {
  int x, y, colour;
};
Screen showing(std::vector<Place> places);
// A status-line cell (column and width in cells) written in white: highlighted.
Screen cellHighlighted(int cx, int n);

// The screens of a session, each told by places whose colours the programs fix.
namespace screens {
extern const Screen mainScreenWithHint;
extern const Screen menuBar;
Screen listCursorOn(int row);
extern const Screen replay;
extern const Screen textPage;
extern const Screen settingsBox;
extern const Screen testQuestion;
extern const Screen quitQuestion;
}  // namespace screens

// From the start to the Mi-8's incident replayed in step mode: the main screen, the menu bar,
// the incident list.
void openTheMi8Replay(WindowSession& session);

// A whole session on the demo data set: the list, the Mi-8's replay, step mode, the altimeter,
// two text data pages, the settings box, the test in the child with one question answered and
// F3, back to the replay and out with D and Д. Each stage is checked as it comes; the
// program's exit code is the caller's to check.
void walkThroughASession(WindowSession& session);

}  // namespace e2e
