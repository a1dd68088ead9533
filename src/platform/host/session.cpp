#include "platform/host/session.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/host/headless_host.h"
#include "platform/host/run_outputs.h"
#include "platform/host/window_host.h"
#include "platform/machine/dos.h"

namespace host {
namespace {

// The machine the signals ask to end; a handler has nothing else to go by.
machine::Machine* signalledMachine = nullptr;

[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(2);
}

// Ctrl+C, SIGTERM and SIGHUP ask for the end of the run; the host ends it at the next service
// point, or within a long wait of virtual time, through the program's teardown. An end asked
// for already keeps its exit code: the hang-up a child gets when its parent ends after losing
// its display, for one.
void onEndSignal(int signal) {
  if (signalledMachine) machine::requestEnd(signalledMachine->shared(), 128 + signal);
}

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

void anchorRelativePaths() {
  for (const char* name : {"TEV_SCREENSHOT", "TEV_AUDIO_OUT", "TEV_RESULTS", "HOME"}) {
    const char* value = environment(name);
    if (!value || value[0] == '/') continue;
    std::error_code error;
    const std::filesystem::path anchored = std::filesystem::absolute(value, error);
    if (!error) setenv(name, anchored.c_str(), 1);
  }
}

Session::Session(const char* windowTitle) {
  if (const char* shared = environment("TEV_SHARED_MACHINE")) {
    attached_ = machine::SharedMapping::attach(std::atoi(shared));
    if (!attached_) refuse("cannot attach to the parent program's machine");
    unsetenv("TEV_SHARED_MACHINE");
    machine_ = std::make_unique<machine::Machine>(attached_->state(), attached_->descriptor());
  } else {
    machine_ = std::make_unique<machine::Machine>();
  }

  const char* kind = environment("TEV_HOST");
  const bool headless = kind && std::strcmp(kind, "headless") == 0;
  if (kind && !headless && std::strcmp(kind, "sdl") != 0) refuse(std::string("TEV_HOST: unknown host '") + kind + "'");
  if (headless) {
    std::string error;
    auto script = KeyScript::parse(environment("TEV_KEYS") ? environment("TEV_KEYS") : "", &error);
    if (!script) refuse("TEV_KEYS: " + error);
    auto headlessHost = std::make_unique<HeadlessHost>(std::move(*script));
    if (const char* audio = environment("TEV_AUDIO_OUT"); audio && !isChild()) {
      headlessHost->setAudioOutput(
          std::make_unique<WavWriter>(audio, [this, file = std::string(audio)](const std::string& why) {
            tellOutputFailed(*machine_, "the sound file", file, why);
          }));
    }
    host_ = std::move(headlessHost);
  } else if (isChild()) {
    host_ = createWindowChildHost();
  } else {
    std::string error;
    host_ = createWindowHost(windowTitle, &error);
    if (!host_) {
      std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
      std::exit(1);
    }
    // The window shows what the program writes before it sets graphics mode.
    teeStandardOutput(machine_->video());
  }

  // The parent writes the final screenshot of the shared screen.
  if (const char* shot = environment("TEV_SCREENSHOT"); shot && !isChild()) screenshotPath_ = shot;
  start();
  signalledMachine = machine_.get();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, onEndSignal);
  // A write nobody reads any more (the display's connection when the server drops the window,
  // a closed terminal or pipe) fails instead of ending the run unseen, without its teardown.
  std::signal(SIGPIPE, SIG_IGN);
  if (isChild()) endWithParent();
}

// A child whose parent is killed has nobody to give the screen back to: it ends through its
// own teardown, as if the terminal had hung up.
void Session::endWithParent() { dos::hangUpWithParent(machine_->shared()); }

Session::Session(std::unique_ptr<machine::HostInterface> host, std::function<void(int)> processEnd)
    : machine_(std::make_unique<machine::Machine>()), host_(std::move(host)), processEnd_(std::move(processEnd)) {
  start();
}

void Session::start() {
  machine::setActive(machine_.get());
  machine_->attachHost(host_.get());
  machine_->setExitHandler([this](int exitCode) { end(exitCode); });
}

Session::~Session() {
  if (signalledMachine == machine_.get()) signalledMachine = nullptr;
  machine::setActive(nullptr);
}

void Session::finishOutputs() {
  if (outputsFinished_) return;
  outputsFinished_ = true;
  if (!screenshotPath_.empty()) writeScreenshot(*machine_, screenshotPath_);
  machine_->finishSound();
}

void Session::end(int programExitCode) {
  finishOutputs();
  const int exitCode = runExitCode(*machine_, programExitCode);
  machine_->removeLeftoverFiles();
  if (processEnd_) processEnd_(exitCode);
  std::fflush(stdout);
  host_.reset();
  std::exit(exitCode);
}

}  // namespace host
