// Any bytes as an incident file: the header read, the records indexed, then each indexed
// record read again through its position, into text buffers of exactly the run's sizes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_machine.h"
#include "platform/machine/dos.h"
#include "replay/incident_file.h"

namespace {

namespace format = replay::incident_format;

struct Buffers {
  std::unique_ptr<char[]> texts[3 + format::kHeaderNameCount + format::kRecordTexts];
  int used = 0;
  char* take(std::size_t size) { return (texts[used++] = std::make_unique<char[]>(size)).get(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::fuzzMachine();
  fuzzing::writeDataFile("fuzz.df", data, size);

  Buffers buffers;
  replay::IncidentHeader head;
  replay::IncidentRecord rec;
  head.name = buffers.take(format::kNameBytes);
  head.InfoStr = buffers.take(format::kInfoStrBytes);
  for (char*& text : head.Name) text = buffers.take(format::kParameterNameBytes);
  for (char*& text : rec.str) text = buffers.take(format::kRecordTextBytes);
  static std::uint32_t recordPos[format::kMaxRecords];

  const dos::Handle file = dos::open("fuzz.df");
  if (file < 0) abort();
  if (replay::readHeader(file, head) && replay::indexRecords(file, head.lastRecord, recordPos, rec, nullptr)) {
    for (int i = head.lastRecord; i >= 0; --i) {
      dos::seek(file, static_cast<long>(recordPos[i]), dos::Origin::Start);
      if (!replay::readRecord(file, rec)) abort();  // indexed once, read again alike
    }
  }
  dos::close(file);
  return 0;
}
