// A whole session of tev in a window on a real X server, keys typed by xdotool: the built
// programs on a copy of the demo data, and the installed programs started as the desktop
// starts them, with their sound through SDL's disk audio driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_set.h"
#include "support/requirement.h"
#include "support/temp_directory.h"
#include "window_session.h"

namespace {

namespace fs = std::filesystem;

class WindowSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::WindowSession::toolsInstalled()) SKIP_UNLESS_ON_CI("Xvfb, xdotool or setxkbmap is not installed");
    if (!fs::exists(support::buildDirectory() / "demo" / "data" / "tev.pdf"))
      SKIP_UNLESS_ON_CI("the demo data set is not built");
    session_ = std::make_unique<e2e::WindowSession>();
    ASSERT_TRUE(session_->displayRunning());
  }

  support::TempDirectory dir_;
  std::unique_ptr<e2e::WindowSession> session_;
};

TEST_F(WindowSessionTest, TheBuiltProgramsOnACopyOfTheDemoData) {
  const fs::path data = dir_.path() / "data";
  ASSERT_TRUE(e2e::copyDemoData(data));
  const auto before = e2e::entriesOf(data);
  ASSERT_TRUE(session_->start({(support::buildDirectory() / "apps" / "tev").string(), data.string()}, {}));
  e2e::walkThroughASession(*session_);
  EXPECT_EQ(session_->program().waitForExit(e2e::kPatienceMs), 0);
  EXPECT_EQ(e2e::added(before, e2e::entriesOf(data)), "") << "nothing left in the data directory";
  EXPECT_TRUE(e2e::entriesOf(data) == before) << "every data file as it was";
}

// The program of a desktop entry's Exec line, without its arguments.
std::string execProgram(const fs::path& entry) {
  std::ifstream in(entry);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Exec=", 0) == 0) return line.substr(5, line.find(' ', 5) - 5);
  return "";
}

// Float samples of SDL's disk audio file, in stretches of 10 ms at 48 kHz: the loudest
// stretch's root mean square, among those in [first, last).
double loudest(const std::vector<float>& samples, std::size_t first, std::size_t last) {
  constexpr std::size_t kStretch = 480;
  double most = 0;
  for (std::size_t at = first; at + kStretch <= std::min(last, samples.size()); at += kStretch) {
    double sum = 0;
    for (std::size_t i = at; i < at + kStretch; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    most = std::max(most, std::sqrt(sum / kStretch));
  }
  return most;
}

TEST_F(WindowSessionTest, TheInstalledProgramsStartedFromTheDesktopEntryWithSound) {
  const auto root = e2e::installInto(dir_.path() / "stage");
  ASSERT_TRUE(root);
  const std::string program = execProgram(*root / "share" / "applications" / "tev.desktop");
  ASSERT_EQ(program, "tev") << "the Exec line names the installed program";
  const fs::path demo = *root / "share" / "tev" / "demo";
  const auto before = e2e::entriesOf(demo);
  const fs::path sound = dir_.path() / "sound.raw";
  // Started in a folder without a data set, as from the menu, it takes the installed demo set.
  fs::create_directory(dir_.path() / "home");
  fs::current_path(dir_.path() / "home");
  ASSERT_TRUE(session_->start({(*root / "bin" / program).string()},
                              {"PATH=" + (*root / "bin").string() + ":/usr/bin:/bin", "SDL_AUDIODRIVER=disk",
                               "SDL_DISKAUDIOFILE=" + sound.string()}));
  e2e::walkThroughASession(*session_);
  EXPECT_EQ(session_->program().waitForExit(e2e::kPatienceMs), 0);
  EXPECT_EQ(e2e::added(before, e2e::entriesOf(demo)), "") << "nothing left in the installed demo set";
  EXPECT_TRUE(e2e::entriesOf(demo) == before) << "every data file as it was";
  EXPECT_EQ(e2e::added({}, e2e::entriesOf(dir_.path() / "home")), "") << "nothing left where it was started";

  std::ifstream in(sound, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string raw = bytes.str();
  std::vector<float> samples(raw.size() / sizeof(float));
  std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
  // The device rests through long silences, so the file holds the sound from the start of the
  // run to the first rest, and then around each clip. The banner's pause is silent; the
  // Mi-8's cockpit sounds from its first data frame on.
  ASSERT_GT(samples.size(), 48000u * 3 / 2) << "the start of the run's sound and a clip";
  EXPECT_LT(loudest(samples, 0, 48000), 0.001) << "silence before any clip";
  EXPECT_GT(loudest(samples, 48000, samples.size()), 0.05) << "a clip heard";
}

}  // namespace
