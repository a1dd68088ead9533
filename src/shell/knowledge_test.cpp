/*
 * Runs the test program as a child on the replay's own screen, but only if a question list
 * belonging to the incident is found. Both pages are saved to files beforehand and shown again
 * afterwards.
 */
#include "shell/knowledge_test.h"

#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/dos.h"
#include "platform/pcx/toolkit.h"
#include "replay/replay_state.h"
#include "shell/exits.h"

namespace shell {
namespace {

constexpr const char* kPage0Snapshot = "P0$$.tmp";
constexpr const char* kPage1Snapshot = "P1$$.tmp";
constexpr const char* kTestProgram = "tevquiz.exe";
constexpr const char* kQuestionBase = "tevquiz.dat";
constexpr std::size_t kMaxNameCharacters = 9;

// The incident file's name up to and including its first ".", at most 9 characters, then
// "cdf": a12_03.df gives a12_03.cdf.
std::string questionListName(const char* incidentName) {
  // The dot counts towards the nine: abcdefgh.df stops with the dot as ninth character and gives
  // abcdefgh.cdf.
  std::string list;
  for (const char* c = incidentName; *c && list.size() < kMaxNameCharacters; ++c) {
    list += *c;
    if (*c == '.') break;
  }
  return list + "cdf";
}

}  // namespace

void runKnowledgeTest() {
  replay::run.state.leaveReplay = 0;
  const std::string list = questionListName(replay::run.name);
  dos::FindData found;
  if (dos::findFirst(list, 0, found) != 0) return;
  pcx::saveScreenImage(kPage0Snapshot, 0, 0, 639, 349, 0);
  pcx::saveScreenImage(kPage1Snapshot, 0, 0, 639, 349, 1);
  const std::vector<std::string> arguments = {kTestProgram, kQuestionBase, list};
  const int status = dos::spawnAndWait(kTestProgram, arguments);
  // Setting the mode again clears the screen, so the pages can be shown only after it.
  graphics::setgraphmode(graphics::getgraphmode());
  pcx::showImageFile(kPage0Snapshot, 0, 0, 0);
  pcx::showImageFile(kPage1Snapshot, 0, 0, 1);
  dos::remove(kPage0Snapshot);
  dos::remove(kPage1Snapshot);
  // Tested last, so that the pages are back and the snapshots deleted before the program ends.
  if (status == -1) exitTestNotStarted();
}

}  // namespace shell
