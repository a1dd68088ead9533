#pragma once
// A virtual X display of its own for a test, on a free display number, and the things a
// user does to a window there.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace support {

class XDisplay {
 public:
  // Whether Xvfb, xdotool and setxkbmap are installed.
  static bool toolsInstalled();

  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool running() const { return !name_.empty(); }
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }
  std::vector<std::string> environment() const;

  // The window with this title, once it is shown; nothing when none appears in time.
  std::optional<std::string> waitForWindow(const std::string& title);
  // The window of the process, once it is shown; nothing when none appears in time.
  std::optional<std::string> waitForWindowOf(pid_t pid);
  // Gives the window the keyboard and types the keys (xdotool key names) in order.
  bool typeKeys(const std::string& window, const std::vector<std::string>& keys);
  // Sets the keyboard layout ("us", "ru"); false unless the server has it afterwards.
  bool setLayout(const std::string& layout);
  // Asks the window to close, as a window manager does when the user closes it.
  bool closeWindow(const std::string& window);
  // Whether the screen's pixel at (x, y) shows the colour (0xRRGGBB), once it does; false when
  // it does not in time.
  bool waitForPixel(int x, int y, unsigned long colour);
  // Closes the connection of the window's program to the server, as a killed window does.
  bool killWindow(const std::string& window);
  // Destroys the window, as a tool acting on windows from outside can.
  bool destroyWindow(const std::string& window);
  // What a window manager that has exited leaves: the root window's _NET_SUPPORTING_WM_CHECK
  // naming its check window, which is gone.
  bool leaveAGoneWindowManagersCheck();

 private:
  pid_t server_ = -1;
  std::string name_;
};

}  // namespace support
