/*
 * Reads and writes the stored form of incident files. Both functions go through the same sequence:
 * the last record's number, a byte, the header's texts, the layout, another byte and the records,
 * so a change to one must be matched in the other. Texts pass through as stored bytes; the two
 * single bytes are dropped on reading and written as 0.
 */
#include "formats/incident.h"

#include "common/bytes.h"

namespace tevkit::incident {

bool readIncident(const std::string& file, std::span<const std::uint8_t> bytes, Incident& incident,
                  Problems& problems) {
  ByteReader in(bytes);
  incident = Incident{};
  std::uint8_t reserved;
  if (!in.word(incident.lastRecord) || !in.byte(reserved)) {
    problems.atOffset(file, in.offset(), "file ends inside the header");
    return false;
  }
  auto text = [&](std::string& into, const char* what) {
    if (in.until(kTerminator, into)) return true;
    problems.atOffset(file, in.offset(), std::string("file ends before the terminator of ") + what);
    return false;
  };
  if (!text(incident.name, "the name") || !text(incident.InfoStr, "the title")) return false;
  for (int i = 0; i < kHeaderNameCount; ++i)
    if (!text(incident.Name[i], ("parameter name " + std::to_string(i)).c_str())) return false;
  for (auto& word : incident.layout) {
    if (!in.word(word)) {
      problems.atOffset(file, in.offset(), "file ends inside the layout");
      return false;
    }
  }
  if (!in.byte(reserved)) {
    problems.atOffset(file, in.offset(), "file ends before the byte after the layout");
    return false;
  }
  // The header holds the last record's index, not a count: 2 means three records and -1 none.
  for (int i = 0; i <= incident.lastRecord; ++i) {
    Record record;
    record.offset = in.offset();
    for (auto& word : record.w) {
      if (!in.word(word)) {
        problems.atOffset(file, record.offset, "file ends inside the words of record " + std::to_string(i));
        return false;
      }
    }
    for (int t = 0; t < kRecordTexts; ++t) {
      if (!in.until(kTerminator, record.str[t])) {
        problems.atOffset(
            file, in.offset(),
            "file ends before the terminator of text " + std::to_string(t) + " of record " + std::to_string(i));
        return false;
      }
    }
    incident.records.push_back(std::move(record));
  }
  // Bytes left over are noted but the result stays true, as every announced record was read.
  if (!in.atEnd())
    problems.atOffset(file, in.offset(),
                      std::to_string(in.remaining()) + " bytes after the last record (an '@' inside a text?)");
  return true;
}

std::vector<std::uint8_t> writeIncident(const Incident& incident) {
  ByteWriter out;
  // Counted from the records themselves; lastRecord is ignored. Three records give 2, an empty
  // list -1.
  out.word(static_cast<int>(incident.records.size()) - 1);
  out.byte(0);
  auto text = [&](const std::string& t) {
    // Written unchecked: a terminator inside a text would end it early and shift everything after
    // it. The source parser refuses such texts.
    out.text(t);
    out.byte(kTerminator);
  };
  text(incident.name);
  text(incident.InfoStr);
  for (const auto& name : incident.Name) text(name);
  for (const auto word : incident.layout) out.word(word);
  out.byte(0);
  for (const Record& record : incident.records) {
    for (const auto word : record.w) out.word(word);
    for (const auto& t : record.str) text(t);
  }
  return out.data;
}

}  // namespace tevkit::incident
