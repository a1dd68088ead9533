#include "support/headless_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/pcx/toolkit.h"
#include "platform/results/results_log.h"
#include "platform/ygraphics/ygraphics.h"
#include "support/program_resets.h"

namespace support {

HeadlessMachine::HeadlessMachine(std::string_view keyScript) {
  std::string error;
  auto script = host::KeyScript::parse(keyScript, &error);
  if (!script) ADD_FAILURE() << "bad key script: " << error;
  auto host = std::make_unique<host::HeadlessHost>(script ? std::move(*script) : host::KeyScript{});
  host_ = host.get();
  session_ = std::make_unique<host::Session>(std::move(host), [](int code) { throw RunEnded{code}; });
  // A program's reset alone, as at its start, so that an area it forgets shows in its tests.
  if (resetPrograms(machine())) return;
  glyphs::resetState(machine());
  graphics::resetState(machine());
  ygraphics::resetState(machine());
  pcx::resetState(machine());
  results::resetState();
}

}  // namespace support
