#pragma once
// Reading an incident file: each reader reads at the file's position and moves it past what
// it read. A reader that returns false has found the file damaged there: it ends first, or
// a text does not fit its buffer. Nothing is ever written past a buffer, and the end of the
// file always ends a read.

#include <cstddef>
#include <cstdint>

#include "platform/machine/dos.h"
#include "replay/incident.h"

namespace replay {

// Two bytes, low byte first.
bool readWord(dos::Handle file, std::int16_t& value);
// The bytes before the next terminator '@', which is consumed and not stored, zero-ended in
// a buffer of `size` bytes. False when the file ends first or the text is longer than
// size - 1 characters; the buffer then holds what fitted.
bool readAtString(dos::Handle file, char* buffer, std::size_t size);
// The 21 words, then the three texts in their order.
bool readRecord(dos::Handle file, IncidentRecord& record);

// The header in file order: lastRecord, a reserved byte, name, InfoStr, Name[0..15], the
// layout and a reserved byte. False also for more records than recordPos has room for and
// for a name too long to take ".pdf".
bool readHeader(dos::Handle file, IncidentHeader& head);

// After the header: every entry of recordPos to 0, then for each record 0 to lastRecord its
// position into recordPos and the record read into `record`. `onRecord` is told each index
// before its record is read. False when a record is cut short or damaged.
bool indexRecords(dos::Handle file, int lastRecord, std::uint32_t* recordPos, IncidentRecord& record,
                  void (*onRecord)(int index));

}  // namespace replay
