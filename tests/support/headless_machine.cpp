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
  auto host = std::make_unique<host::HeadlessHost>(script ? std::move(*script) : host::KeyScript{});
  host_ = host.get();
  session_ = std::make_unique<host::Session>(std::move(host), [](int code) { throw RunEnded{code}; });
}

}  // namespace support
