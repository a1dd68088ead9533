// The demo's clips, as the sound indexes play them: heard and never clipped, each
// incident's flight covered by clips of its own, none long enough to hold a hot key back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/files.h"
#include "demo_pictures.h"
#include "formats/clip.h"
#include "formats/sound_index.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// The path is built on the first call and kept for the whole run, so the returned reference stays
// valid.
const fs::path& demoData() {
  static const fs::path data = support::buildDirectory() / "demo" / "data";
  return data;
}

TEST(DemoClips, AreHeardWithoutClipping) {
  int clips = 0;
  // The search goes into subdirectories, because each incident's clips lie in a folder of their
  // own.
  for (const auto& entry : fs::recursive_directory_iterator(demoData())) {
    if (entry.path().extension() != ".raw") continue;
    const auto samples = tevkit::readFile(entry.path());
    // The assertion also guards the next step: with no samples, minmax_element would return end
    // iterators that must not be dereferenced.
    ASSERT_TRUE(samples && !samples->empty()) << entry.path();
    const auto [low, high] = std::minmax_element(samples->begin(), samples->end());
    // Samples are unsigned bytes, so one that touches 0 or 255 counts as clipped. A constant level
    // has a spread of 0 and fails the silence check; levels 127 to 130 just pass it.
    EXPECT_GT(*low, 0) << entry.path();
    EXPECT_LT(*high, 255) << entry.path();
    EXPECT_GE(*high - *low, 3) << entry.path() << " is silent";
    ++clips;
  }
  // Without this a data set with no clips would pass, since the loop would check nothing.
  EXPECT_GT(clips, 0);
}

// Index 1 selects clock 2. A reading of 1:02:03 gives 3600 + 120 + 3 = 3723.
int clock2Seconds(const tevkit::incident::Record& r) {
  const auto clock = tevkit::incident::clockOf(r.w, 1);
  return clock.hours * 3600 + clock.minutes * 60 + clock.seconds;
}

// Joined, each incident's clips are the flight's recording as the replay plays it on the
// converter, kept beside the screenshots for listening (NAME.wav).
TEST(DemoClips, CoverEachFlightWithClipsOfItsOwnThatAHotKeyWaitsOutQuickly) {
  const fs::path kept = support::buildDirectory() / "screenshots";
  fs::create_directories(kept);
  // Keyed by a clip's whole contents, with the first incident that used it as the value, so equal
  // clips are found whatever their file names.
  std::map<std::vector<std::uint8_t>, std::string> owners;
  for (const char* name : {"154_01", "a24_01", "an2_01", "mi8_01", "y42_01"}) {
    SCOPED_TRACE(name);
    const auto incident = demotest::incidentFile(std::string(name) + ".df");
    const auto snd = tevkit::readFile(demoData() / (std::string(name) + ".snd"));
    ASSERT_TRUE(snd);
    std::vector<int> flight;
    for (const auto& r : incident.records)
      if (tevkit::incident::isDataFrame(r.kind())) flight.push_back(clock2Seconds(r));
    ASSERT_GE(flight.size(), 2u);
    double covered = 0;
    std::vector<std::uint8_t> recording;
    tevkit::Problems problems;
    for (const auto& entry : tevkit::sounds::readSoundIndex(name, *snd, problems)) {
      // For "154_01" the folder is "154_01s".
      const auto clip = tevkit::readFile(demoData() / (std::string(name).substr(0, 6) + "s") / entry.clipName);
      ASSERT_TRUE(clip) << entry.clipName;
      // A sample is one byte, so the clip's size divided by its rate is its length in seconds.
      const double seconds = static_cast<double>(clip->size()) / tevkit::clip::sampleRate(entry.clipRate);
      EXPECT_LE(seconds, 1.5) << entry.clipName;
      EXPECT_LE(clip->size(), tevkit::sounds::kClipBufferBytes) << entry.clipName;
      covered += seconds;
      // The joined recording is written below with rate code 0, so a clip of another rate would
      // play at the wrong speed in it.
      ASSERT_EQ(entry.clipRate, 0) << entry.clipName << ": the recording is at one rate";
      recording.insert(recording.end(), clip->begin(), clip->end());
      // emplace leaves an existing entry alone, so owner names the earlier incident. A clip
      // repeated within one incident is allowed; one shared by two is not.
      const auto [owner, first] = owners.emplace(*clip, name);
      EXPECT_TRUE(first || owner->second == name) << entry.clipName << " is also a clip of " << owner->second;
    }
    // A flight of 100 s between its first and last data frames needs at least 80 s of clips.
    EXPECT_GE(covered, 0.8 * (flight.back() - flight.front()));
    EXPECT_TRUE(tevkit::writeFile(kept / (std::string(name) + ".wav"), tevkit::clip::clipWav(recording, 0)));
  }
}

}  // namespace
