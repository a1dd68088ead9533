// Opening an incident file: the screen it lays out, the state it resets and keeps, and the
// files it refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "engine_screen.h"
#include "platform/text/cp866.h"
#include "replay/incident_screen.h"
#include "replay/replay_engine.h"
#include "replay/replay_state.h"
#include "ui/status_line.h"

namespace {

using replaytest::EngineScreen;
using support::frame;
using support::IncidentContent;
using uitest::expectText;

TEST(IncidentOpening, LaysOutTheIncidentAndResetsTheModesButNotTheInstrumentChoice) {
  EngineScreen m;
  replay::ReplayState& state = replay::run.state;
  // The modes and the position are given values that opening must not leave, so a skipped reset
  // shows: tempo 0 has to become 100 and currentRecord 5 has to become 0. altimeterShown and
  // messageIdle[0] have to come through as set here.
  state.stepMode = 1;
  state.backwards = 1;
  state.tempo = 0;
  state.altimeterShown = 1;
  state.messageIdle[0] = 7;
  state.currentRecord = 5;
  ui::drawReplayStatusLine(true, true);
  IncidentContent content;
  content.name = "inc";
  // Five groups of x, y, width and height: panes 1 and 2, then message windows 1 to 3. Pane 1 and
  // message window 2 get width 0, which means absent, although window 2 keeps its place and
  // height.
  const std::int16_t layout[20] = {0, 0, 0, 0, 300, 100, 100, 80, 8, 50, 200, 60, 8, 120, 0, 60, 8, 190, 200, 40};
  std::copy(std::begin(layout), std::end(layout), content.layout.begin());
  content.records = {frame("a"), frame("b")};
  m.open(content);

  EXPECT_STREQ(replay::run.head.name, "inc.pdf");
  EXPECT_EQ(replay::screen.pane1.getWidth(), 0) << "no pane 1 in the layout";
  EXPECT_EQ(m.pixel(0, 300, 100), 15) << "pane 2's frame";
  // The middle of pane 2, which covers x 300 to 399 and y 100 to 179.
  EXPECT_EQ(m.pixel(0, 350, 140), 8) << "pane 2 without its picture";
  EXPECT_TRUE(state.pane2Shown);
  EXPECT_EQ(m.pixel(0, 8, 50), 15) << "message window 1's frame";
  EXPECT_EQ(m.pixel(0, 20, 60), 7);
  EXPECT_EQ(m.pixel(0, 8, 120), 8) << "message window 2 has width 0 and no frame";
  EXPECT_EQ(m.pixel(0, 8, 190), 15) << "message window 3's frame";
  EXPECT_EQ(m.pixel(0, 251, 33), 8) << "the information line wiped";

  EXPECT_EQ(state.incidentLoaded, 1);
  EXPECT_EQ(state.currentRecord, 0);
  EXPECT_EQ(state.stepMode, 0);
  EXPECT_EQ(state.backwards, 0);
  expectText(m, 384, 340, text::cp866(u8"Шаг"), 0, 3);
  expectText(m, 304, 340, text::cp866(u8"Назад"), 0, 3);
  EXPECT_EQ(state.tempo, 100);
  EXPECT_EQ(state.altimeterShown, 1);
  EXPECT_EQ(state.messageIdle[0], 7);
}

TEST(IncidentOpening, AFileThatCannotBeOpenedOrIsDamagedIsNotKept) {
  EngineScreen m;
  // Nothing has been written under this name yet, so the open itself fails.
  std::strcpy(replay::run.name, "134_02.df");
  EXPECT_EQ(replay::openIncidentFile(), replay::OpenFileResult::NotOpened);
  EXPECT_EQ(replay::run.state.incidentLoaded, 0);

  IncidentContent content;
  content.records = {frame("a")};
  m.open(content);
  // Cut to 120 bytes, the file can still be opened but ends too early, so the result is Damaged
  // and not NotOpened.
  m.dir.write("134_02.df", support::incidentBytes(content).substr(0, 120));
  std::strcpy(replay::run.name, "134_02.df");
  EXPECT_EQ(replay::openIncidentFile(), replay::OpenFileResult::Damaged);
  EXPECT_EQ(replay::run.state.incidentFile, 0) << "closed again";
}

}  // namespace
