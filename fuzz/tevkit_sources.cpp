// Any text as each readable source tevkit builds from, and the build checked as it would
// be: the first byte picks the format. Names of files a source asks for are found nowhere.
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

using namespace tevkit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const SourceFiles nowhere{"/nonexistent-tevkit-fuzz", {}};
  Problems problems;
  switch (data[0] % 6) {
    case 0: {
      incident::Incident model;
      if (incident::parseIncidentSource("s", text, model, problems)) {
        incident::writeIncident(model);
        check::checkIncidentValues("s", model, problems);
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
      if (pages::buildTextPages("s", text, bytes, problems)) check::checkTextPages("s", bytes, "", nullptr, problems);
      break;
    }
  }
  return 0;
}
