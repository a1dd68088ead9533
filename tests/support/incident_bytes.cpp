/*
 * Lays out an incident file in memory from a content description: the header's words and texts,
 * then the records in order, each with its words ahead of its texts.
 */
#include "support/incident_bytes.h"

namespace support {
namespace {

// Low byte first, whatever the byte order of the machine running the test: 0x1234 goes out as 34
// 12.
void putWord(std::string& bytes, std::int16_t value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void putText(std::string& bytes, const std::string& text) {
  bytes += text;
  bytes.push_back(format::kTerminator);
}

}  // namespace

std::string incidentBytes(const IncidentContent& content) {
  std::string bytes;
  // Three records give 2 and none gives -1; a lastRecord that is set is written as it stands,
  // whether or not it agrees with the records.
  putWord(bytes, content.lastRecord.value_or(static_cast<std::int16_t>(content.records.size()) - 1));
  bytes.push_back('\x7F');
  putText(bytes, content.name);
  putText(bytes, content.InfoStr);
  for (const std::string& name : content.Name) putText(bytes, name);
  for (std::int16_t word : content.layout) putWord(bytes, word);
  bytes.push_back('\x7F');
  for (const RecordContent& record : content.records) {
    for (std::int16_t word : record.w) putWord(bytes, word);
    for (const std::string& text : record.str) putText(bytes, text);
  }
  return bytes;
}

RecordContent frame(std::string str0, std::string str1, std::string str2) {
  RecordContent record;
  record.w[0] = 1;
  record.str = {std::move(str0), std::move(str1), std::move(str2)};
  return record;
}

}  // namespace support
