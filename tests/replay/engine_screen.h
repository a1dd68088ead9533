#pragma once
// The replay engine on a headless screen: the run's buffers and the sound driver as
// start-up gives them, an
// incident file built in the test, and a hot-key poll that the test writes, told which
// record it is called at and how many times it was called there.

#include <functional>
#include <string>
#include <vector>

#include "support/incident_bytes.h"
#include "support/temp_directory.h"
#include "toolkit_screen.h"

namespace replaytest {

struct Poll {
  int record;  // currentRecord when the poll came
  int count;   // 1 for the first poll at that record, 2 for the next ...
  bool waitingForKey;
};

class EngineScreen : public uitest::ToolkitScreen {
 public:
  explicit EngineScreen(std::string_view keyScript = "");
  ~EngineScreen();

  // Writes the incident as "134_01.df" and opens it as the list would have chosen it.
  void open(const support::IncidentContent& content);
  // Replays until the poll sets leaveReplay; every poll is logged.
  void replay(std::function<void(const Poll&)> onPoll);
  // Leave at the n-th poll in all.
  void replayPolls(int n);

  const std::vector<Poll>& polls() const { return polls_; }
  std::vector<int> polledRecords() const;

  support::TempDirectory dir;

 private:
  std::vector<std::vector<char>> texts_;
  std::vector<Poll> polls_;
};

// Some pixel inside the rectangle has the colour.
bool anyOf(const support::HeadlessMachine& m, int left, int top, int right, int bottom, int colour);

}  // namespace replaytest
