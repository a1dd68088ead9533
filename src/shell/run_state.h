#pragma once
// What the replay program keeps for the whole run: the text buffers of the open incident,
// allocated once at start-up, the incident file handle, and what start-up has set up so
// far, which tells every way out what to undo.

#include "platform/machine/dos.h"

namespace shell {

inline constexpr int kHeaderNameCount = 16;
inline constexpr int kRecordTextCount = 3;

struct HeaderTexts {
  char* name = nullptr;     // 13 bytes: the header's name, later the image library's
  char* InfoStr = nullptr;  // 71 bytes
  char* Name[kHeaderNameCount] = {};  // 15 bytes each
};

struct RecordTexts {
  char* str[kRecordTextCount] = {};  // 200 bytes each: the record's three texts
};

struct RunState {
  HeaderTexts head;
  RecordTexts rec;
  char* name = nullptr;  // 13 bytes: the chosen incident file
  dos::Handle incidentFile = 0;  // 0 while no incident file is open
  void* trackSave[2] = {};       // 15 bytes each: the track plot's marker buffers
  bool soundDriverInstalled = false;
  bool graphicsOn = false;
  bool glyphTablesInstalled = false;
};

extern RunState run;

}  // namespace shell
