/*
 * Reads pictures and incidents back from the demo data set in the build directory. Each call reads
 * its file afresh and drops the problems the readers note, so a caller learns of a failure only
 * from an empty result.
 */
#include "demo_pictures.h"

#include <algorithm>

#include "common/files.h"
#include "formats/image_library.h"
#include "platform/imagelib/library.h"
#include "support/temp_directory.h"

namespace demotest {

pcx::Image libraryPicture(const std::string& library, const std::string& name) {
  pcx::Image image;
  const auto bytes = tevkit::readFile(support::buildDirectory() / "demo" / "data" / library);
  if (!bytes) return image;
  tevkit::Problems problems;
  tevkit::library::Library members;
  tevkit::library::readLibrary(library, *bytes, members, problems);
  const auto key = imagelib::keyOf(name);
  // The four-iterator std::equal also compares lengths, so a key that is only a prefix does not
  // match. The loop runs on after a match.
  for (const auto& member : members.members)
    if (key && std::equal(key->begin(), key->end(), member.key.begin(), member.key.end()))
      pcx::decode(member.picture, image);
  return image;
}

tevkit::incident::Incident incidentFile(const std::string& name) {
  tevkit::incident::Incident incident;
  const auto bytes = tevkit::readFile(support::buildDirectory() / "demo" / "data" / name);
  tevkit::Problems problems;
  if (bytes) tevkit::incident::readIncident(name, *bytes, incident, problems);
  return incident;
}

}  // namespace demotest
