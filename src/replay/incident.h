#pragma once
// The open incident in memory: its header `head` and the one record `rec` being replayed.
// Their texts live in buffers allocated once at start-up and reused for every incident.

#include <cstdint>

#include "replay/incident_format.h"

namespace replay {

struct IncidentHeader {
  std::int16_t lastRecord = -1;
  char* name = nullptr;     // from the file; with ".pdf" appended once opened, the image library
  char* InfoStr = nullptr;  // the incident's title
  std::uint8_t reserved = 0;
  char* Name[incident_format::kHeaderNameCount] = {};
  std::int16_t layout[incident_format::kLayoutWords] = {};
};

struct IncidentRecord {
  std::int16_t w[incident_format::kRecordWords] = {};  // named in incident_format, by kind
  char* str[incident_format::kRecordTexts] = {};
};

}  // namespace replay
