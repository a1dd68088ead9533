// The host of a program that owns the window.
#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/host/real_time_host.h"
#include "platform/host/sdl_audio.h"
#include "platform/host/sdl_keys.h"
#include "platform/host/sdl_real_time.h"
#include "platform/host/sdl_screen.h"
#include "platform/host/wake_sleep.h"
#include "platform/machine/machine.h"

namespace host {
namespace {

// The connection to the X server is gone: the server ended, or the window was killed from
// outside. Xlib ends the process when this returns, so the run ends here, through the
// program's teardown, and nothing talks to the display any more.
bool displayLost = false;

// A child on the shared machine, the test program, has no display of its own: it is asked
// to end as well, or it would run on unseen after its parent.
[[noreturn]] void endWithoutDisplay(const std::string& reason) {
  if (!displayLost) {
    displayLost = true;
    machine::SharedState& shared = machine::active().shared();
    shared.quitExitCode.store(1);  // whatever end was asked for before: the display is gone
    machine::requestEnd(shared, 1);
    machine::active().endRun(1, reason);
  }
  _exit(1);
}

int onDisplayLost(Display*) { endWithoutDisplay("the connection to the display was lost"); }

// A request the X server refused, above all one on our window after it was destroyed from
// outside: Xlib's own handler would print the error and end the process past the teardown.
// The run ends as when the display is lost, since nothing it draws can be shown any more.
int onDisplayError(Display*, XErrorEvent* error) {
  endWithoutDisplay(error->error_code == BadWindow
                        ? "the window was destroyed from outside"
                        : "the display refused a request (X error " + std::to_string(error->error_code) + ")");
}

// The window, the keyboard, real time and the sound.
class SdlHost : public RealTimeHost {
 public:
  explicit SdlHost(std::unique_ptr<SdlScreen> screen)
      : screen_(std::move(screen)),
        framePeriodNs_(1'000'000'000 / screen_->refreshRateHz()),
        connection_(xConnectionOf(screen_->window())) {}
  ~SdlHost() override {
    if (displayLost) {
      (void)screen_.release();  // closing the window would only talk to the lost display
      return;
    }
    screen_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void queueAudio(std::span<const float> samples, double sampleRate) override { audio_.queue(samples, sampleRate); }
  std::optional<machine::ClockReading> readRealTimeClock(machine::Machine&) override { return localTimeOfDay(); }

 private:
  void serveEvents(machine::Machine& machine, KeysGo keys) override;
  void sleep(machine::Machine& machine, std::int64_t ns, int alsoWatched) override;
  std::int64_t nsUntilHostWork(machine::Machine& machine) const override;
  void handle(const SDL_Event& event, machine::Machine& machine, const KeyTranslator::Sink& sink);
  static Display* xConnectionOf(SDL_Window* window);

  SdlAudio audio_;
  std::unique_ptr<SdlScreen> screen_;
  std::int64_t framePeriodNs_;
  std::int64_t nextFrameNs_ = 0;
  KeyTranslator keys_;
  // The window's connection to the X server, which sleeps watch; nullptr on another window
  // system, where SDL's own wait serves.
  Display* connection_;
  bool eventsWaiting_ = true;    // the connection has data to take in, or may have
  std::int64_t lastLookNs_ = 0;  // at the connection: its events taken in, or found to be none
};

Display* SdlHost::xConnectionOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

void SdlHost::handle(const SDL_Event& event, machine::Machine& machine, const KeyTranslator::Sink& sink) {
  switch (event.type) {
    case SDL_QUIT:
      machine::requestEnd(machine.shared(), 0);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
        screen_->redrawNeeded();
      break;
    case SDL_RENDER_TARGETS_RESET:
      screen_->redrawNeeded();
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT)) {
        if (!event.key.repeat) screen_->toggleFullScreen();
        break;
      }
      keys_.keyDown(event.key.keysym.scancode, event.key.keysym.mod, monotonicNs(), sink);
      break;
    case SDL_TEXTINPUT:
      keys_.textInput(event.text.text, sink);
      break;
    default:
      break;
  }
}

void SdlHost::serveEvents(machine::Machine& machine, KeysGo keys) {
  if (displayLost) return;  // the teardown runs on without a window
  // While a child runs, its program reads the shared buffer; our own keyboard line plays no part.
  const KeyTranslator::Sink sink = [&machine, keys](machine::KeyEntry key) {
    if (keys == KeysGo::ToChild)
      machine.keyboard().putInBuffer(key);
    else
      machine.keyboard().press(key);
  };
  // The window's events are taken in when its connection has data, and at the frame rate
  // while the program keeps busy between sleeps, not at every service point.
  std::int64_t now = monotonicNs();
  if (eventsWaiting_ || now - lastLookNs_ >= framePeriodNs_) {
    SDL_PumpEvents();
    eventsWaiting_ = false;
    lastLookNs_ = now;
  }
  SDL_Event event;
  const bool keysBefore = !machine.keyboard().bufferEmpty();
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event, machine, sink);
  now = monotonicNs();
  keys_.flushStale(now, sink);
  audio_.serve();
  // The child waits for the keys put in for it.
  if (keys == KeysGo::ToChild && !keysBefore && !machine.keyboard().bufferEmpty())
    machine::wake(machine.shared(), machine::Waiter::Child);
  if (now >= nextFrameNs_ && screen_->behind(machine.video())) {
    screen_->present(machine.video());
    nextFrameNs_ = now + framePeriodNs_;
  }
}

void SdlHost::sleep(machine::Machine& machine, std::int64_t ns, int alsoWatched) {
  const int wakes = machine.shared().wakeDescriptors[static_cast<int>(machine.waiter())];
  if (!connection_ && !displayLost) {
    // SDL's wait is not ended by a signal: it sleeps in steps short enough to see one soon.
    constexpr std::int64_t kNsPerMs = 1'000'000;
    const std::int64_t step = ns < 0 ? kLongestBlindSleepNs : std::min(ns, kLongestBlindSleepNs);
    SDL_WaitEventTimeout(nullptr, static_cast<int>((step + kNsPerMs - 1) / kNsPerMs));
    eventsWaiting_ = true;
    return;
  }
  if (wakes < 0) ns = ns < 0 ? kLongestBlindSleepNs : std::min(ns, kLongestBlindSleepNs);
  Watched watched[] = {{displayLost ? -1 : ConnectionNumber(connection_)}, {wakes}, {alsoWatched}};
  if (!displayLost) {
    XFlush(connection_);  // what SDL has asked of the server goes out before the sleep
    // Events Xlib has read already, with a reply, would not make the connection readable.
    if (XEventsQueued(connection_, QueuedAlready) > 0) {
      eventsWaiting_ = true;
      return;
    }
  }
  sleepWatching(watched, ns);
  eventsWaiting_ = watched[0].readable;
  if (!eventsWaiting_) lastLookNs_ = monotonicNs();
  if (watched[1].readable) machine::takeWakes(machine.shared(), machine.waiter());
}

std::int64_t SdlHost::nsUntilHostWork(machine::Machine& machine) const {
  const std::int64_t now = monotonicNs();
  std::int64_t soonest = audio_.nsUntilWork();
  if (screen_->behind(machine.video())) {
    const std::int64_t untilFrame = std::max<std::int64_t>(nextFrameNs_ - now, 0);
    soonest = soonest < 0 ? untilFrame : std::min(soonest, untilFrame);
  }
  if (const auto deadline = keys_.pendingDeadlineNs()) {
    const std::int64_t untilKey = std::max<std::int64_t>(*deadline - now, 0);
    soonest = soonest < 0 ? untilKey : std::min(soonest, untilKey);
  }
  return soonest;
}

const char* programName() {
  const char* name = program_invocation_short_name;
  return name && *name ? name : "tev";
}

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The window system to open the window on. Without one SDL would fall back to drawing
// into memory, and the program would run on unseen: then there is none, and no window.
std::optional<const char*> windowSystem() {
  if (environmentSet("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
  if (environmentSet("DISPLAY")) return "x11";
  if (environmentSet("WAYLAND_DISPLAY")) return "wayland";
  return std::nullopt;
}

}  // namespace

std::unique_ptr<machine::HostInterface> createSdlHost(const char* title, std::string* error) {
  const auto system = windowSystem();
  constexpr const char* kWithout = "; TEV_HOST=headless runs without a window";
  if (!system) {
    *error = std::string("there is no display (DISPLAY is not set)") + kWithout;
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, *system);
  // Ctrl+C and SIGTERM are the session's to handle: they end the run through the teardown.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string(SDL_GetError()) + kWithout;
    return nullptr;
  }
  auto screen = SdlScreen::open(title ? title : programName(), error);
  if (!screen) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Only keys, text and the window's own events matter here; the rest would only wake waits.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP,
                      SDL_TEXTEDITING, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  if (std::strcmp(*system, "x11") == 0) {
    XSetIOErrorHandler(onDisplayLost);
    XSetErrorHandler(onDisplayError);
  }
  return std::make_unique<SdlHost>(std::move(screen));
}

}  // namespace host
