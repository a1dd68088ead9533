#pragma once
// A program's machine and host, set up from the environment: TEV_HOST (sdl or headless),
// TEV_KEYS, TEV_SCREENSHOT and TEV_AUDIO_OUT. A child started by a program of this system
// attaches to its parent's machine. Only the platform reads these variables.

#include <memory>

#include "platform/machine/host_interface.h"
#include "platform/machine/machine.h"
#include "platform/machine/shared_state.h"

namespace host {

class Session {
 public:
  // Ends the process with a message and exit code 2 when the environment is not usable.
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  machine::Machine& machine() { return *machine_; }
  bool isChild() const { return attached_ != nullptr; }

 private:
  std::unique_ptr<machine::SharedMapping> attached_;
  std::unique_ptr<machine::Machine> machine_;
  std::unique_ptr<machine::HostInterface> host_;
};

}  // namespace host
