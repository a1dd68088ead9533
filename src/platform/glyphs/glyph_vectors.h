#pragma once
// Points the glyph vectors of the machine at the program's own table while it runs:
// 43h (all 256 glyphs, the video BIOS's) and 1Fh (codes 128-255, the graphics layer's).

namespace machine {
class Machine;
}

namespace glyphs {

// Saves both vectors, then points 43h at glyphTable and 1Fh at its code 128. Installing
// again re-points them and keeps the vectors saved first.
void installGlyphTables();
// Sets both vectors back to the values saved; nothing when the tables are not installed.
void restoreGlyphTables();
// As at a program's start, for the machine given: nothing installed, no vectors saved. The
// machine is not touched.
void resetState(machine::Machine& machine);

}  // namespace glyphs
