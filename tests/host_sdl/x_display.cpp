/*
 * Runs a private X server as a child process, learns its display number through a pipe, and acts
 * on the windows shown there. The constructor has to obtain the name first, because the later
 * calls reach the server through it: as DISPLAY or -display for the command-line tools, or as the
 * argument of XOpenDisplay. Window ids pass between the calls as the decimal text xdotool prints.
 * The methods that use Xlib directly open a connection for themselves and close it before
 * returning, and the destructor ends the server.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "program_process.h"

extern char** environ;

namespace support {

bool XDisplay::toolsInstalled() { return onPath("Xvfb") && onPath("xdotool") && onPath("setxkbmap"); }

XDisplay::XDisplay() {
  // Xvfb picks a free display number and writes it to the descriptor once it accepts clients.
  // Without -noreset the server resets whenever its last client leaves, and with it the
  // keyboard layout a test has just set.
  int pipeEnds[2];
  // Returning here leaves the name empty, so running() is false, and server_ at -1, so the
  // destructor has nothing to end.
  if (pipe(pipeEnds) != 0) return;
  // Only the read end closes on exec: the server must inherit the write end, whose number it is
  // given as text in its arguments.
  fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
  const std::string descriptor = std::to_string(pipeEnds[1]);
  const char* argv[] = {"Xvfb",      "-displayfd", descriptor.c_str(), "-screen", "0", "1280x1024x24",
                        "-nolisten", "tcp",        "-noreset",         nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) server_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go before the reading starts. While it is open, a
  // server that dies early gives no end of file, and the poll waits its full 20 seconds.
  close(pipeEnds[1]);
  std::string number;
  pollfd watch{pipeEnds[0], POLLIN, 0};
  // The bytes "99\n" give the number "99" and the name ":99". End of file, a newline or 20 seconds
  // without a byte ends the loop.
  while (server_ > 0 && poll(&watch, 1, 20'000) > 0) {
    char c;
    if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(pipeEnds[0]);
  if (!number.empty()) name_ = ":" + number;
}

XDisplay::~XDisplay() {
  // The check matters beyond tidiness: kill with -1 signals every process the user may signal.
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

std::vector<std::string> XDisplay::environment() const { return {"DISPLAY=" + name_}; }

namespace {

std::optional<std::string> firstWindowFound(const std::vector<std::string>& search,
                                            const std::vector<std::string>& env) {
  std::vector<std::string> argv = {"xdotool", "search", "--sync", "--onlyvisible"};
  argv.insert(argv.end(), search.begin(), search.end());
  ProgramProcess searching(argv, env);
  // With --sync xdotool itself waits until a window matches, so the limit on this read is what
  // ends a search for a window that never comes. Only the first id printed is used.
  auto window = searching.readLine(20'000);
  searching.waitForExit(1000);
  if (!window || window->empty()) return std::nullopt;
  return window;
}

}  // namespace

std::optional<std::string> XDisplay::waitForWindow(const std::string& title) {
  // xdotool takes the name as a regular expression; the anchors keep a longer title that merely
  // contains this one from matching.
  return firstWindowFound({"--name", "^" + title + "$"}, environment());
}

std::optional<std::string> XDisplay::waitForWindowOf(pid_t pid) {
  return firstWindowFound({"--pid", std::to_string(pid)}, environment());
}

bool XDisplay::typeKeys(const std::string& window, const std::vector<std::string>& keys) {
  // The key command below names no window, so its keys go to whichever has the focus; --sync waits
  // until that is this one.
  if (!runTool({"xdotool", "windowfocus", "--sync", window}, environment())) return false;
  std::vector<std::string> argv = {"xdotool", "key", "--delay", "30"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  return runTool(argv, environment()).has_value();
}

bool XDisplay::setLayout(const std::string& layout) {
  if (!runTool({"setxkbmap", "-display", name_, layout}, {})) return false;
  // Keys typed in a layout the server does not have are remapped on the fly by xdotool,
  // which races the program's reading of the keymap: the layout must be the server's own.
  const auto settings = runTool({"setxkbmap", "-display", name_, "-query"}, {});
  if (!settings) return false;
  const auto line = settings->find("layout:");
  if (line == std::string::npos) return false;
  const auto value = settings->find_first_not_of(' ', line + 7);
  // For "layout:     us\n" the search skips the 7 characters of the label and the spaces, then
  // compares "us\n". The newline in the comparison keeps "us,ru" from passing as "us".
  return settings->compare(value, layout.size() + 1, layout + "\n") == 0;
}

bool XDisplay::closeWindow(const std::string& window) {
  Display* display = XOpenDisplay(name_.c_str());
  if (!display) return false;
  const Window target = std::strtoul(window.c_str(), nullptr, 10);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // An empty event mask sends the event to the client that created the window. The result says
  // only that the event could be encoded, not that the program acted on it.
  const bool sent = XSendEvent(display, target, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);
  return sent;
}

bool XDisplay::killWindow(const std::string& window) {
  return runTool({"xdotool", "windowkill", window}, environment()).has_value();
}

bool XDisplay::destroyWindow(const std::string& window) {
  return runTool({"xdotool", "windowclose", window}, environment()).has_value();
}

bool XDisplay::leaveAGoneWindowManagersCheck() {
  Display* display = XOpenDisplay(name_.c_str());
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  Window gone = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  auto* value = reinterpret_cast<unsigned char*>(&gone);
  XChangeProperty(display, gone, check, XA_WINDOW, 32, PropModeReplace, value, 1);
  // The root's property keeps the id after the window is destroyed, and -noreset lets it outlive
  // this connection.
  XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace, value, 1);
  XDestroyWindow(display, gone);
  // The server has carried out all the requests above once this returns, so a program started
  // afterwards meets the finished state.
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

bool XDisplay::waitForPixel(int x, int y, unsigned long colour) {
  Display* display = XOpenDisplay(name_.c_str());
  if (!display) return false;
  bool shown = false;
  // Only the sleeps are counted, 2000 of 10 ms at most; the time the image requests take comes on
  // top.
  for (int waited = 0; !shown && waited < 20'000; waited += 10) {
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap)) {
      shown = (XGetPixel(image, 0, 0) & 0xFFFFFF) == colour;
      XDestroyImage(image);
    }
    if (!shown) usleep(10'000);
  }
  XCloseDisplay(display);
  return shown;
}

}  // namespace support
