// Any bytes as an incident's text data pages, turned by a short key script that the first
// byte picks (up to four of PgDn and PgUp), then left with Esc.
#include <cstddef>
#include <cstdint>
#include <string>

#include "headless_run.h"
#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/pcx/toolkit.h"
#include "shell/program_reset.h"
#include "ui/text_viewer.h"

namespace {

std::string keyScript(std::uint8_t choice) {
  std::string keys;
  for (int i = 0; i < 4; ++i, choice >>= 2) {
    if ((choice & 3) == 3) break;
    keys += (choice & 3) == 1 ? "PgUp " : "PgDn ";
  }
  return keys + "Esc";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::HeadlessRun run(keyScript(data[0]));
  fuzzing::writeDataFile("fuzz.tdf", data + 1, size - 1);
  shell::resetReplayProgram(run.machine());
  graphics::registerfarbgidriver(graphics::egavgaDriver);
  int driver = graphics::EGA;
  int mode = graphics::EGAHI;
  graphics::initgraph(&driver, &mode, "");
  pcx::selectDisplayType(pcx::kEga640x350);
  glyphs::installGlyphTables();
  ui::showTextData("fuzz.pdf");
  return 0;
}
