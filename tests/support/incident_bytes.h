#pragma once
// Small incident files built in the test, byte for byte as the replay program reads them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/incident_format.h"

namespace support {

namespace format = replay::incident_format;

struct RecordContent {
  std::array<std::int16_t, format::kRecordWords> w{};
  std::array<std::string, format::kRecordTexts> str;
};

struct IncidentContent {
  std::string name = "inc";
  std::string InfoStr = "Title";
  std::array<std::string, format::kHeaderNameCount> Name;
  std::array<std::int16_t, format::kLayoutWords> layout{};
  std::vector<RecordContent> records;
  // The header's record count; by default the index of the last record given.
  std::optional<std::int16_t> lastRecord;
};

std::string incidentBytes(const IncidentContent& content);

// A data frame (kind 1) with its texts.
RecordContent frame(std::string str0 = "", std::string str1 = "", std::string str2 = "");

}  // namespace support
