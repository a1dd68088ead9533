/*
 * Reads an incident file from front to back into buffers that the caller has already attached to
 * the header and record. The readers share nothing but the file position, so readHeader must come
 * before indexRecords, which finds record 0 wherever the header ended. Each failure is passed up
 * as false at once, leaving the earlier fields filled.
 */
#include "replay/incident_file.h"

#include <algorithm>
#include <cstring>

namespace replay {

namespace format = incident_format;

namespace {

bool readBytes(dos::Handle file, void* buffer, std::size_t count) {
  return dos::read(file, buffer, count) == static_cast<long>(count);
}

std::int16_t wordAt(const std::uint8_t* bytes) {
  // The bytes FF FF become 0xFFFF and then -1, which keeps negative record kinds negative.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8));
}

bool readWords(dos::Handle file, std::int16_t* words, int count) {
  // Sized for the longest run of words, the 36 of the layout; count must not exceed that.
  std::uint8_t bytes[2 * format::kLayoutWords];
  const std::size_t size = 2 * static_cast<std::size_t>(count);
  if (!readBytes(file, bytes, size)) return false;
  for (int i = 0; i < count; ++i) words[i] = wordAt(bytes + 2 * i);
  return true;
}

}  // namespace

bool readWord(dos::Handle file, std::int16_t& value) { return readWords(file, &value, 1); }

bool readAtString(dos::Handle file, char* buffer, std::size_t size) {
  std::size_t length = 0;
  bool terminated = false;
  char byte;
  while (readBytes(file, &byte, 1)) {
    if (byte == format::kTerminator) {
      terminated = true;
      break;
    }
    // The terminator is tested first, so a buffer of 13 takes 12 characters followed by '@', while
    // a 13th character ends the read.
    if (length + 1 == size) break;  // longer than its buffer: the file is damaged here
    buffer[length++] = byte;
  }
  buffer[length] = '\0';
  return terminated;
}

bool readRecord(dos::Handle file, IncidentRecord& record) {
  if (!readWords(file, record.w, format::kRecordWords)) return false;
  for (char* text : record.str)
    if (!readAtString(file, text, format::kRecordTextBytes)) return false;
  return true;
}

bool readHeader(dos::Handle file, IncidentHeader& head) {
  std::uint8_t reserved = 0;
  if (!readWord(file, head.lastRecord) || !readBytes(file, &head.reserved, 1)) return false;
  if (head.lastRecord > format::kMaxLastRecord) return false;
  // Eight characters at most: with ".pdf" and the zero they fill the 13 bytes exactly.
  if (!readAtString(file, head.name, format::kNameBytes) || std::strlen(head.name) > format::kMaxNameLength)
    return false;
  if (!readAtString(file, head.InfoStr, format::kInfoStrBytes)) return false;
  for (char* text : head.Name)
    if (!readAtString(file, text, format::kParameterNameBytes)) return false;
  return readWords(file, head.layout, format::kLayoutWords) && readBytes(file, &reserved, 1);
}

bool indexRecords(dos::Handle file, int lastRecord, std::uint32_t* recordPos, IncidentRecord& record,
                  void (*onRecord)(int index)) {
  std::fill(recordPos, recordPos + format::kMaxRecords, 0u);
  for (int i = 0; i <= std::min(lastRecord, format::kMaxLastRecord); ++i) {
    if (onRecord) onRecord(i);
    const long position = dos::tell(file);
    if (position < 0) return false;
    // Records vary in length with their texts, so a position can only be learned by reading all
    // the records before it.
    recordPos[i] = static_cast<std::uint32_t>(position);
    if (!readRecord(file, record)) return false;
  }
  return true;
}

}  // namespace replay
