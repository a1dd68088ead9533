/*
 * Ends the program by several routes built from the same small teardown steps. Each step tests a
 * flag or handle and clears it afterwards, so a route can be taken however far start-up has come,
 * and a step reached twice acts once. The routes differ in the steps they take, their order and
 * the exit code.
 */
#include "shell/exits.h"

#include <cstdio>

#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/dos.h"
#include "replay/replay_state.h"
#include "shell/run_state.h"
#include "sound/sound_driver.h"

namespace shell {
namespace {

// Printed as the file name for every failed start-up check, whichever file the check is in.
constexpr const char* kSourceName = "TEV20";

// Each step undoes only what start-up has done, once.
void closeIncidentFile() {
  // A reference, so that setting it to 0 marks the file closed in the shared replay state.
  dos::Handle& file = replay::run.state.incidentFile;
  if (file == 0) return;
  dos::close(file);
  file = 0;
}

void restoreGlyphs() {
  if (!run.glyphTablesInstalled) return;
  glyphs::restoreGlyphTables();
  run.glyphTablesInstalled = false;
}

void leaveGraphicsMode() {
  if (!run.graphicsOn) return;
  graphics::closegraph();
  run.graphicsOn = false;
}

void removeDriver() {
  if (!run.soundDriverInstalled) return;
  sound::removeSoundDriver();
  run.soundDriverInstalled = false;
}

void tearDownAsUserExit() {
  closeIncidentFile();
  restoreGlyphs();
  leaveGraphicsMode();
  removeDriver();
}

}  // namespace

void registerOutsideEnd() {
  // The callback ignores its argument and does the same teardown as exitByUser, without ending the
  // program itself.
  dos::setOutsideEndTeardown([](int) { tearDownAsUserExit(); });
}

void exitByUser() {
  tearDownAsUserExit();
  dos::exitProgram(0);
}

void exitFromIncidentList() {
  restoreGlyphs();
  leaveGraphicsMode();
  dos::closeAllStreams();
  closeIncidentFile();
  removeDriver();
  dos::exitProgram(0);
}

void exitIncidentNotOpened() {
  restoreGlyphs();
  leaveGraphicsMode();
  // Written after graphics mode is left, so that it lands on the text screen. The cast is needed
  // because u8 literals are char8_t in C++20.
  std::fputs(reinterpret_cast<const char*>(u8"Ошибка открытия файла\n"), stdout);
  removeDriver();
  dos::exitProgram(0);
}

void exitTestNotStarted() {
  restoreGlyphs();
  removeDriver();
  dos::exitProgram(11);
}

void failStartUpCheck(const char* expression, int line) {
  restoreGlyphs();
  removeDriver();
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, kSourceName, line);
  std::fputs("Abnormal program termination\n", stderr);
  dos::exitProgram(3);
}

}  // namespace shell
