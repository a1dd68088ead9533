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

}  // namespace

void resetState() { saved = {}; }

void installGlyphTables() {
  machine::Machine& pc = machine::active();
  if (!saved.installed) saved = {true, pc.vector(machine::vector::UpperGlyphs), pc.vector(machine::vector::Glyphs)};
  pc.setVector(machine::vector::Glyphs, {nullptr, nullptr, glyphTable});
  pc.setVector(machine::vector::UpperGlyphs, {nullptr, nullptr, glyphTable + kUpperHalfOffset});
}

void restoreGlyphTables() {
  if (!saved.installed) return;
  machine::Machine& pc = machine::active();
  pc.setVector(machine::vector::Glyphs, saved.glyphs);
  pc.setVector(machine::vector::UpperGlyphs, saved.upperGlyphs);
  saved.installed = false;
}

}  // namespace glyphs
