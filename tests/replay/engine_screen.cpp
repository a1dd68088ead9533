/*
 * Runs the replay engine for a test and lets the test act from inside the engine's own hot-key
 * polling. The constructor points the global replay::run at buffers and registers callPoll; open()
 * then supplies an incident, and replay() installs a poll that logs the current record and calls
 * the test's function. The engine's loop ends when that function sets leaveReplay. Since
 * replay::run and currentPoll are global, only one EngineScreen should live at a time.
 */
#include "engine_screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "replay/incident_screen.h"
#include "replay/replay_engine.h"
#include "replay/replay_state.h"
#include "sound/clip_playback.h"
#include "sound/hot_key_poll.h"
#include "sound/sound_driver.h"
#include "ui/notices.h"

namespace replaytest {
namespace {

namespace format = replay::incident_format;

std::function<void()> currentPoll;
void callPoll() {
  if (currentPoll) currentPoll();
}

}  // namespace

EngineScreen::EngineScreen(std::string_view keyScript) : uitest::ToolkitScreen(keyScript) {
  auto text = [this](std::size_t size) {
    // Growing texts_ moves the inner vectors but not their heap blocks, so pointers handed out
    // earlier stay valid.
    texts_.emplace_back(size, '\0');
    return texts_.back().data();
  };
  replay::run.head.name = text(format::kNameBytes);
  replay::run.head.InfoStr = text(format::kInfoStrBytes);
  for (char*& name : replay::run.head.Name) name = text(format::kParameterNameBytes);
  for (char*& str : replay::run.rec.str) str = text(format::kRecordTextBytes);
  replay::run.name = text(format::kNameBytes);
  static std::uint8_t trackSave[2][16];
  replay::run.trackSave[0] = trackSave[0];
  replay::run.trackSave[1] = trackSave[1];
  sound::setHotKeyPoll(callPoll);
  sound::installSoundDriver();
  sound::allocSoundBuffers();
  ui::waitAnyKey();  // the first call only allocates its buffer
}

EngineScreen::~EngineScreen() {
  currentPoll = nullptr;
  if (replay::run.state.incidentFile != 0) dos::close(replay::run.state.incidentFile);
}

void EngineScreen::open(const support::IncidentContent& content) {
  dir.write("134_01.df", support::incidentBytes(content));
  std::strcpy(replay::run.name, "134_01.df");
  ASSERT_EQ(replay::openIncidentFile(), replay::OpenFileResult::Opened);
}

void EngineScreen::replay(std::function<void(const Poll&)> onPoll) {
  currentPoll = [this, onPoll] {
    const replay::ReplayState& state = replay::run.state;
    // The count restarts whenever the record changes: polls at records 4, 4, 5, 4 get counts 1, 2,
    // 1, 1.
    const int count = !polls_.empty() && polls_.back().record == state.currentRecord ? polls_.back().count + 1 : 1;
    polls_.push_back({state.currentRecord, count, state.waitForKey != 0});
    onPoll(polls_.back());
  };
  // An earlier replay ends with this flag set, which would otherwise carry over into the next one.
  replay::run.state.leaveReplay = 0;
  replay::replayRecords();
  currentPoll = nullptr;
}

void EngineScreen::replayPolls(int n) {
  int seen = 0;
  replay([&](const Poll&) {
    if (++seen == n) replay::run.state.leaveReplay = 1;
  });
}

std::vector<int> EngineScreen::polledRecords() const {
  std::vector<int> records;
  for (const Poll& poll : polls_) records.push_back(poll.record);
  return records;
}

bool anyOf(const support::HeadlessMachine& m, int left, int top, int right, int bottom, int colour) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (m.pixel(0, x, y) == colour) return true;
  return false;
}

}  // namespace replaytest
