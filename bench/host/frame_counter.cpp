// Counts the frames a window shows, from outside: the damage the X server reports on it,
// reports closer together than a few milliseconds taken as one frame (a frame is put in
// several pieces). Prints the count when the time is up.
//   bench_frame_counter WINDOW SECONDS
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kOneFrameSeconds = 0.004;

double nowSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bench_frame_counter WINDOW SECONDS\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int eventBase = 0, errorBase = 0;
  if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
    std::fputs("no display with the damage extension\n", stderr);
    return 1;
  }
  const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XSync(display, False);
  const double end = nowSeconds() + std::atof(argv[2]);
  double lastFrame = 0;
  long frames = 0;
  for (double now = nowSeconds(); now < end; now = nowSeconds()) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (XPending(display) == 0) poll(&connection, 1, static_cast<int>((end - now) * 1000) + 1);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != eventBase + XDamageNotify) continue;
      XDamageSubtract(display, damage, None, None);
      if (nowSeconds() - lastFrame > kOneFrameSeconds) ++frames;
      lastFrame = nowSeconds();
    }
  }
  std::printf("%ld\n", frames);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
