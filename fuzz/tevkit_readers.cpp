// Any bytes as each data file tevkit reads, then checked and written out as a source: the
// first byte picks the format.
#include <cstddef>
#include <cstdint>
#include <span>

#include "check/checks.h"
#include "formats/case_list.h"
#include "formats/clip.h"
#include "formats/image_library.h"
#include "formats/incident.h"
#include "formats/question_base.h"
#include "formats/sound_index.h"
#include "formats/text_pages.h"

using namespace tevkit;

// Byte 0 modulo 7 picks the case, so 0, 7 and 14 all reach the incident reader. The rest is the
// file's content, empty for an input of one byte. What the calls return and the problems they
// gather are dropped; nothing here compares results.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  Problems problems;
  switch (data[0] % 7) {
    case 0: {
      incident::Incident model;
      // The reader's result is not tested: the model goes on to incidentSource and the check even
      // after a refusal, so both must cope with whatever the reader left in it. The other models
      // here are treated alike.
      incident::readIncident("f", bytes, model, problems);
      incident::incidentSource(model);
      check::checkIncidentValues("f", model, problems, problems);
      break;
    }
    case 1: {
      library::Library model;
      library::readLibrary("f", bytes, model, problems);
      library::librarySource(model, library::pictureFiles(model));
      check::checkLibrary("f", bytes, problems);
      break;
    }
    case 2: {
      const auto entries = sounds::readSoundIndex("f", bytes, problems);
      sounds::soundIndexSource(entries);
      // The check gets the raw bytes, not the entries just read.
      check::checkSoundIndex(nullptr, "f", bytes, "", "", 10, problems);
      break;
    }
    case 3: {
      cases::CaseList model;
      cases::readCaseList("f", bytes, model, problems);
      cases::caseListSource(model);
      break;
    }
    case 4: {
      questions::QuestionBase model;
      questions::readQuestionBase("f", bytes, model, problems);
      questions::questionBaseSource(model, questions::pictureFiles(model));
      check::checkQuestionBase("f", bytes, problems, problems);
      break;
    }
    case 5: {
      bool exact;
      pages::textPagesSource(bytes, &exact);
      check::checkTextPages("f", bytes, "", nullptr, problems);
      break;
    }
    case 6: {
      // The one format that is neither written out nor checked here, and its reason goes to a
      // string instead of problems.
      clip::Audio audio;
      std::string error;
      clip::readWav(bytes, audio, &error);
      break;
    }
  }
  return 0;
}
