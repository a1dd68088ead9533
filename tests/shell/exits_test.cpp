/*
 * Checks how each way out of the program leaves the machine and which exit code it gives. The
 * fixture first notes the interrupt vectors, then installs the sound driver, graphics mode and
 * glyph tables and opens an incident file. Each test runs one exit through end(), which turns the
 * exception that ends a run into its code. The helpers then tell whether vectors, file and
 * graphics mode were put back, and some tests also compare the text printed.
 */
#include "shell/exits.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "platform/glyphs/glyph_vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/dos.h"
#include "program_run.h"
#include "replay/replay_state.h"
#include "shell/run_state.h"
#include "sound/sound_driver.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace {

// The machine as start-up leaves it: driver, graphics mode and glyph tables in place and an
// incident file open.
class Exits : public ::testing::Test {
 protected:
  Exits() {
    // The vectors must be read before anything below is installed, or the comparison at the end
    // would be with the program's own handlers.
    for (std::size_t i = 0; i < shelltest::kProgramVectors.size(); ++i)
      before_[i] = m_.machine().vector(shelltest::kProgramVectors[i]);
    dir_.write("134_01.df", "incident");
    shell::registerOutsideEnd();
    sound::installSoundDriver();
    shell::run.soundDriverInstalled = true;
    graphics::registerfarbgidriver(graphics::egavgaDriver);
    int driver = graphics::EGA;
    int mode = graphics::EGAHI;
    graphics::initgraph(&driver, &mode, "");
    shell::run.graphicsOn = true;
    glyphs::installGlyphTables();
    shell::run.glyphTablesInstalled = true;
    incidentFile_ = dos::open("134_01.df");
    // The handle is kept twice: an exit clears the one in the replay state, and the fixture's copy
    // serves to test the file afterwards.
    replay::run.state.incidentFile = incidentFile_;
  }

  // Runs an exit; its exit code.
  int end(const std::function<void()>& exit) {
    // An exit never returns to its caller; the headless machine throws RunEnded instead. Coming
    // back normally is a failure, and -1 matches none of the expected codes.
    try {
      exit();
    } catch (const support::RunEnded& end) {
      return end.exitCode;
    }
    ADD_FAILURE() << "the program went on";
    return -1;
  }

  bool vectorsSetBack() {
    for (std::size_t i = 0; i < shelltest::kProgramVectors.size(); ++i)
      if (!(m_.machine().vector(shelltest::kProgramVectors[i]) == before_[i])) return false;
    return true;
  }
  // A cleared handle alone does not prove a closed file, so closing the kept handle once more must
  // fail with -1.
  bool incidentFileClosed() { return replay::run.state.incidentFile == 0 && dos::close(incidentFile_) == -1; }
  bool graphicsOn() { return m_.machine().video().mode() == machine::VideoMode::Graphics; }

  support::TempDirectory dir_;
  support::HeadlessMachine m_;
  // It has four places, so kProgramVectors may not hold more.
  std::array<machine::InterruptVector, 4> before_;
  dos::Handle incidentFile_ = 0;
};

TEST_F(Exits, UserExit) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(end(shell::exitByUser), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(vectorsSetBack());
  EXPECT_TRUE(incidentFileClosed());
  EXPECT_FALSE(graphicsOn());
}

TEST_F(Exits, FromTheIncidentList) {
  EXPECT_EQ(end(shell::exitFromIncidentList), 0);
  EXPECT_TRUE(vectorsSetBack());
  EXPECT_TRUE(incidentFileClosed());
  EXPECT_FALSE(graphicsOn());
}

TEST_F(Exits, IncidentFileNotOpened) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(end(shell::exitIncidentNotOpened), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ошибка открытия файла\n");
  EXPECT_TRUE(vectorsSetBack());
  EXPECT_FALSE(graphicsOn());
}

TEST_F(Exits, TestProgramNotStartedLeavesTheGraphicsModeOn) {
  EXPECT_EQ(end(shell::exitTestNotStarted), 11);
  EXPECT_TRUE(vectorsSetBack());
  EXPECT_TRUE(graphicsOn());
}

TEST_F(Exits, StartUpCheckSetsTheVectorsBack) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(end([] { shell::failStartUpCheck("name != NULL", 1679); }), 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Assertion failed: name != NULL, file TEV20, line 1679\nAbnormal program termination\n");
  EXPECT_TRUE(vectorsSetBack());
}

TEST_F(Exits, EndFromOutsideTearsDownAsTheUserExit) {
  // No exit of the shell is called here: the machine ends the run itself, and the same teardown
  // has to follow.
  EXPECT_EQ(end([this] { m_.machine().endRun(0, ""); }), 0);
  EXPECT_TRUE(vectorsSetBack());
  EXPECT_TRUE(incidentFileClosed());
  EXPECT_FALSE(graphicsOn());
}

}  // namespace
