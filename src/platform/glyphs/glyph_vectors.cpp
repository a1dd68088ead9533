/*
 * Switches the machine's two glyph vectors to glyphTable and back. resetState has to run before
 * the first install, as it supplies the machine that is used through vectorsMachine; restoring
 * clears the installed flag, so a later install saves the vectors afresh.
 */
#include "platform/glyphs/glyph_vectors.h"

#include "platform/glyphs/glyph_table.h"
#include "platform/machine/machine.h"

namespace glyphs {
namespace {

struct SavedVectors {
  bool installed = false;
  machine::InterruptVector upperGlyphs;
  machine::InterruptVector glyphs;
};
SavedVectors saved;
machine::Machine* vectorsMachine = nullptr;  // the one the program's reset gave

}  // namespace

void resetState(machine::Machine& machine) {
  saved = {};
  vectorsMachine = &machine;
}

void installGlyphTables() {
  machine::Machine& pc = *vectorsMachine;
  // Saved before the writes below: saving again while installed would record the program's own
  // table and lose the earlier vectors.
  if (!saved.installed) saved = {true, pc.vector(machine::vector::UpperGlyphs), pc.vector(machine::vector::Glyphs)};
  pc.setVector(machine::vector::Glyphs, {nullptr, nullptr, glyphTable});
  pc.setVector(machine::vector::UpperGlyphs, {nullptr, nullptr, glyphTable + kUpperHalfOffset});
}

void restoreGlyphTables() {
  if (!saved.installed) return;
  machine::Machine& pc = *vectorsMachine;
  pc.setVector(machine::vector::Glyphs, saved.glyphs);
  pc.setVector(machine::vector::UpperGlyphs, saved.upperGlyphs);
  saved.installed = false;
}

}  // namespace glyphs
