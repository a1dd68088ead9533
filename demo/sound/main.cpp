// demo_soundtrack INCIDENT CLIPDIR SOUNDS: the cockpit's sound of a demo incident (its
// readable source INCIDENT), one clip for each data frame written into the clip directory
// CLIPDIR, and the sound index's readable source SOUNDS that names them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/files.h"
#include "common/problems.h"
#include "flight_sound.h"
#include "formats/incident.h"
#include "platform/text/cp866.h"

namespace {

namespace fs = std::filesystem;

int fail(const std::string& what) {
  std::fprintf(stderr, "demo_soundtrack: %s\n", what.c_str());
  return 1;
}

// Clips of the record they start at, "r004.raw", at rate word 0.
std::string clipName(int record) {
  char name[16];
  std::snprintf(name, sizeof name, "r%03d.raw", record);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: demo_soundtrack INCIDENT CLIPDIR SOUNDS\n", stderr);
    return 2;
  }
  const fs::path source = argv[1], clipDirectory = argv[2], soundsSource = argv[3];
  const auto text = tevkit::readTextFile(source);
  if (!text) return fail("cannot read " + source.string());
  tevkit::Problems problems;
  tevkit::incident::Incident incident;
  if (!tevkit::incident::parseIncidentSource(source.string(), *text, incident, problems)) {
    problems.print(stderr, "demo_soundtrack: ");
    return 1;
  }
  const std::string name = text::toUtf8(incident.name);
  const demo::Soundtrack* soundtrack = demo::soundtrackOf(name);
  if (!soundtrack) return fail("no soundtrack for the incident " + name);
  demo::Voices voices;
  std::string error;
  std::vector<demo::RecordClip> clips;
  if (!voices.open(error) || !demo::makeFlightSound(incident, *soundtrack, voices, clips, error))
    return fail(source.filename().string() + ": " + error);
  // Only this run's clips: a record that no longer has one leaves no clip behind.
  std::error_code ignored;
  fs::remove_all(clipDirectory, ignored);
  fs::create_directories(clipDirectory, ignored);
  std::string index = "# The cockpit's sound of " + name + ", one clip for each data frame\nsounds\n";
  for (const demo::RecordClip& clip : clips) {
    if (!tevkit::writeFile(clipDirectory / clipName(clip.record), clip.samples))
      return fail("cannot write " + (clipDirectory / clipName(clip.record)).string());
    index += std::to_string(clip.record) + " " + clipName(clip.record) + " 0\n";
  }
  if (!tevkit::writeTextFile(soundsSource, index)) return fail("cannot write " + soundsSource.string());
  return 0;
}
