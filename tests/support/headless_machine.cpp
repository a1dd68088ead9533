#include "support/headless_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "quiz/test_program.h"
#include "shell/program_reset.h"

namespace support {

HeadlessMachine::HeadlessMachine(std::string_view keyScript) {
  std::string error;
  auto script = host::KeyScript::parse(keyScript, &error);
  if (!script) ADD_FAILURE() << "bad key script: " << error;
  shell::resetReplayProgram();
  quiz::resetTestProgram();
  machine_ = std::make_unique<machine::Machine>();
  host_ = std::make_unique<host::HeadlessHost>(script ? std::move(*script) : host::KeyScript{});
  machine::setActive(machine_.get());
  machine_->attachHost(host_.get());
  machine_->setExitHandler([](int code) { throw RunEnded{code}; });
}

HeadlessMachine::~HeadlessMachine() { machine::setActive(nullptr); }

}  // namespace support
