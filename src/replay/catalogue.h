#pragma once
// The incident list: every incident file that the eleven type masks find in the current
// directory, numbered, with its title. Built by a directory search on the first opening
// of the list and kept for the run.

#include <cstddef>
#include <cstdint>

#include "replay/incident_format.h"

namespace replay {

inline constexpr int kCatalogueCapacity = 80;
inline constexpr std::size_t kFileNameBytes = 14;
// Two digits, the title, a zero.
inline constexpr std::size_t kListLineBytes = 2 + incident_format::kMaxInfoStrLength + 1;

struct CatalogueEntry {
  char* fileName = nullptr;  // 8.3, as the directory search gives it
  char* listLine = nullptr;  // "%-2.2d" number, then the title from position 2
};

struct IncidentCatalogue {
  CatalogueEntry entries[kCatalogueCapacity] = {};
  int count = 0;
  int found = 0;  // files found that open, those beyond the capacity included
  std::uint8_t catalogueBuilt = 0;
};

extern IncidentCatalogue catalogue;

// The list box: a screen rectangle with its fill and frame colours.
struct ListBox {
  int left, top, right, bottom;
  int fillColour, frameColour;
};

enum class ListChoice {
  Chosen,         // the chosen file's name is in the buffer
  QuitConfirmed,  // Esc, and the quit question answered yes: the program is to end
};

// Shows the list and lets the user choose; name is a buffer of 13 characters.
ListChoice chooseIncident(char* name);
// Adds the files of one mask to the catalogue; the last directory-search result (non-zero
// when no more files).
int scanIncidentFiles(const char* mask);
void drawListFrame(const ListBox& box);
// Row r (0-based on the page) at character column c, on a bar n characters wide.
void drawListRow(const ListBox& box, const char* text, int r, int c, int textColour, int background, int n);

// A fresh run: no catalogue built (its entries lay in the heap of an earlier machine).
void resetCatalogue();

}  // namespace replay
