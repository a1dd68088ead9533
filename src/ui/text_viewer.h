#pragma once
// The incident's text data pages: a ".tdf" file named after its image library, of picture
// pages and pages of coloured text, each opened by a header line "@" kind, number (and for
// text pages the count of lines that follow). Turned with PgDn and PgUp, left with Esc; the
// screen under it is put back after.

namespace ui {

// `library` is the incident's image library name ("134_01.pdf" gives "134_01.tdf"). Does
// nothing when there is no such file.
void showTextData(const char* library);

}  // namespace ui
