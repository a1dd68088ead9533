/*
 * Checks picture libraries: checkLibrary goes through every member of one library's bytes and
 * tests its name, whether it stands twice and whether its picture decodes, while
 * checkCommonLibrary asks Libraries for a fixed set of pictures and compares their sizes.
 */
#include "check/checks.h"
#include "common/pictures.h"
#include "platform/imagelib/library.h"

namespace tevkit::check {

void checkLibrary(const std::string& file, std::span<const std::uint8_t> bytes, Problems& problems) {
  library::Library content;
  library::readLibrary(file, bytes, content, problems);
  std::set<std::string> keys;
  for (const auto& member : content.members) {
    const std::string name = library::nameOfKey(member.key);
    // A stored key is good if turning it into a name and back gives the same bytes, which catches
    // keys that no 8.3 name could make.
    const auto key = imagelib::keyOf(name);
    if (!key || !std::equal(key->begin(), key->end(), member.key.begin(), member.key.end()))
      problems.atOffset(file, member.offset + 1, "member name \"" + member.key + "\" is no key of an 8.3 name");
    if (!keys.insert(member.key).second)
      problems.atOffset(file, member.offset + 1, name + " stands twice; only the first is ever shown");
    pcx::Image image;
    std::string why;
    if (!decodeScreenPicture(member.picture, image, &why))
      problems.atOffset(file, member.offset + imagelib::kEntrySize, name + ": " + why);
  }
}

namespace {

struct CommonPicture {
  const char* name;
  int width;
  int minHeight, maxHeight;
};

// The altimeter face is taller: the drum digit images stand at its rows 99 to 105, and it
// lies at row 200 of page 1.
constexpr CommonPicture kCommonPictures[] = {
    {"tit_01_r.pcx", 640, 350, 350}, {"tit_04_r.pcx", 640, 350, 350}, {"var.pcx", 120, 95, 95},
    {"kus.pcx", 120, 95, 95},        {"alt.pcx", 120, 106, 150},
};

}  // namespace

void checkCommonLibrary(const std::string& file, Libraries& libraries, Problems& problems) {
  for (const auto& wanted : kCommonPictures) {
    const auto found = libraries.picture(file, wanted.name);
    if (!found.image) {
      problems.atOffset(file, 0, found.why);
      continue;
    }
    const auto& image = *found.image;
    // The width must match exactly and the height may lie anywhere in its range, ends included:
    // alt.pcx passes at 120x130, and var.pcx at 120x96 is told as not 120x95.
    if (image.width != wanted.width || image.height < wanted.minHeight || image.height > wanted.maxHeight)
      problems.atOffset(file, 0,
                        std::string(wanted.name) + " is " + std::to_string(image.width) + "x" +
                            std::to_string(image.height) + ", not " + std::to_string(wanted.width) + "x" +
                            std::to_string(wanted.minHeight) +
                            (wanted.maxHeight != wanted.minHeight ? " to " + std::to_string(wanted.maxHeight) : ""));
  }
}

}  // namespace tevkit::check
