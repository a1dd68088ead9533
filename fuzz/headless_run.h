#pragma once
// A headless machine for one input, for targets that run parts of a program.

#include <stdio.h>
#include <stdlib.h>

#include <memory>
#include <string_view>

#include "fuzz_machine.h"
#include "platform/host/headless_host.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"

namespace fuzzing {

// A machine of its own for one input, on the headless host with a key script: the program
// starts afresh on it, its heap and buffers new. A run that would end from outside (the
// script used up while the program waits for a key) is a fault of the code under test.
class HeadlessRun {
 public:
  explicit HeadlessRun(std::string_view keys) {
    dataDirectory();
    auto script = host::KeyScript::parse(keys);
    if (!script) abort();
    machine_ = std::make_unique<machine::Machine>();
    host_ = std::make_unique<host::HeadlessHost>(std::move(*script));
    machine::setActive(machine_.get());
    machine_->attachHost(host_.get());
    machine_->setExitHandler([](int code) {
      fprintf(stderr, "the run ended from outside with exit code %d\n", code);
      abort();
    });
  }
  ~HeadlessRun() {
    dos::closeAllStreams();
    machine::setActive(nullptr);
  }
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  machine::Machine& machine() { return *machine_; }

 private:
  std::unique_ptr<machine::Machine> machine_;
  std::unique_ptr<host::HeadlessHost> host_;
};

}  // namespace fuzzing
