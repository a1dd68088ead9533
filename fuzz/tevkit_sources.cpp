// Any text as each readable source tevkit builds from, the build checked as it would be,
// and as a recorder's CSV with its mapping: the first byte picks which. Files that a source
// names are found nowhere.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/checks.h"
#include "formats/case_list.h"
#include "formats/image_library.h"
#include "formats/incident.h"
#include "formats/question_base.h"
#include "formats/sound_index.h"
#include "formats/text_pages.h"
#include "import/recorder_import.h"

using namespace tevkit;

// Byte 0 modulo 7 picks the case and the rest is the text, whose length comes from the view, as no
// terminator follows it. A writer or check runs only once its parser or builder has returned true;
// a refused text ends there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const SourceFiles nowhere{"/nonexistent-tevkit-fuzz", {}};
  Problems problems;
  switch (data[0] % 7) {
    case 0: {
      incident::Incident model;
      if (incident::parseIncidentSource("s", text, model, problems)) {
        incident::writeIncident(model);
        check::checkIncidentValues("s", model, problems, problems);
      }
      break;
    }
    case 1: {
      std::vector<sounds::Entry> entries;
      if (sounds::parseSoundIndexSource("s", text, entries, problems)) sounds::writeSoundIndex(entries);
      break;
    }
    case 2: {
      cases::CaseList model;
      if (cases::parseCaseListSource("s", text, model, problems)) cases::writeCaseList(model);
      break;
    }
    case 3: {
      library::Library model;
      if (library::parseLibrarySource("s", text, nowhere, model, problems)) library::writeLibrary(model);
      break;
    }
    case 4: {
      questions::QuestionBase model;
      if (questions::parseQuestionBaseSource("s", text, nowhere, model, problems)) questions::writeQuestionBase(model);
      break;
    }
    case 5: {
      std::vector<std::uint8_t> bytes;
      // The pages just built go straight into the check that also serves finished files.
      if (pages::buildTextPages("s", text, bytes, problems)) check::checkTextPages("s", bytes, "", nullptr, problems);
      break;
    }
    case 6: {  // a mapping, a zero byte, then the recording
      // For the text "ab", a zero byte, "cd", split is 2: the mapping is "ab" and the recording
      // "cd". Without a zero byte the whole text is the mapping and the recording is empty.
      const auto split = text.find('\0');
      // The test for npos is needed: npos + 1 wraps to 0, and substr(0) would hand the whole text
      // over as the recording too.
      const std::string_view csv = split == std::string_view::npos ? "" : text.substr(split + 1);
      recorder::Imported imported;
      Problems warnings;
      if (recorder::importRecording("r", std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()), "m",
                                    text.substr(0, split), imported, problems, warnings))
        check::checkIncidentValues("r", imported.incident, problems, problems);
      break;
    }
  }
  return 0;
}
