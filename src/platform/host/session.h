#pragma once
// A program's machine and host, set up from the environment: TEV_HOST (sdl or headless),
// TEV_KEYS, TEV_SCREENSHOT and TEV_AUDIO_OUT. A child started by a program of this system
// attaches to its parent's machine. Only the platform reads these variables.
//
// The session owns the end of every run, by whatever path the run ends (the program's own
// exits, the window closed, a signal, the key script used up): the machine's endRun runs
// the program's teardown and hands over to it.

#include <functional>
#include <memory>
#include <string>

#include "platform/machine/host_interface.h"
#include "platform/machine/machine.h"
#include "platform/machine/shared_state.h"

namespace host {

// The paths the environment names relative to the directory the program was started in:
// TEV_SCREENSHOT, TEV_AUDIO_OUT, TEV_RESULTS and HOME made absolute there, for this program
// and the child it starts. Called before the program enters its data directory, so that
// none of them leads into it.
void anchorRelativePaths();

class Session {
 public:
  // From the environment; a window gets the title given, else the program's name. Ends the
  // process with a message and exit code 2 when the environment is not usable, 1 when no
  // window can be opened.
  explicit Session(const char* windowTitle = nullptr);
  // A machine of its own on the given host and no outputs, whose run ends with
  // `processEnd` in place of the process exit (which must not return): for tests.
  Session(std::unique_ptr<machine::HostInterface> host, std::function<void(int)> processEnd);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  machine::Machine& machine() { return *machine_; }
  bool isChild() const { return attached_ != nullptr; }

  // The end of the run, once the program's teardown is done: the final screenshot, the end
  // of the sound, no file the program left, the host closed (the window, the sound device,
  // SDL), then the exit code: the program's, or kOutputFailedExitCode when a screenshot or
  // the sound file could not be written.
  [[noreturn]] void end(int programExitCode);

 private:
  void start();
  void endWithParent();
  void finishOutputs();

  std::unique_ptr<machine::SharedMapping> attached_;
  std::unique_ptr<machine::Machine> machine_;
  std::unique_ptr<machine::HostInterface> host_;
  std::string screenshotPath_;
  std::function<void(int)> processEnd_;
  bool outputsFinished_ = false;
};

}  // namespace host
