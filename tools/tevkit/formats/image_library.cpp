/*
 * Converts image libraries between their stored bytes and a readable list of members. The stored
 * form is a header and then members back to back, each an entry with key and length followed by
 * its picture. parseLibrarySource builds the same Library from source lines and picture files; for
 * the way back, pictureFiles picks the file names and librarySource writes the list with them.
 * Those two share faithfulName, which lets a plain name into the source if it leads back to the
 * stored key.
 */
#include "formats/image_library.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "common/bytes.h"
#include "common/png_image.h"
#include "common/source_text.h"
#include "platform/imagelib/library.h"
#include "platform/machine/dos.h"

namespace tevkit::library {

bool readLibrary(const std::string& file, std::span<const std::uint8_t> bytes, Library& library, Problems& problems) {
  library = Library{};
  if (bytes.size() < imagelib::kHeaderSize || bytes[0] != imagelib::kLibraryMark) {
    problems.atOffset(file, 0, "not an image library (no 122-byte header starting with 70h)");
    return false;
  }
  ByteReader in(bytes);
  in.seek(imagelib::kHeaderSize);
  // The format has no member count: the list ends where the file does, and a bare header is a
  // valid library without members.
  while (!in.atEnd()) {
    Member member;
    member.offset = in.offset();
    std::span<const std::uint8_t> entry, picture;
    if (!in.bytes(imagelib::kEntrySize, entry)) {
      problems.atOffset(file, member.offset, "file ends inside a member's entry");
      return false;
    }
    if (entry[0] != imagelib::kMemberTag) {
      problems.atOffset(file, member.offset, "member tag is " + std::to_string(entry[0]) + ", not 1");
      return false;
    }
    // The key is kept with its padding, so that writeLibrary can give back the same bytes even for
    // a key that is no 8.3 name.
    member.key.assign(entry.begin() + imagelib::kKeyOffset, entry.begin() + imagelib::kKeyOffset + imagelib::kKeySize);
    ByteReader lengthField(entry.subspan(imagelib::kLengthOffset, 4));
    std::uint32_t length = 0;
    lengthField.dword(length);
    if (!in.bytes(length, picture)) {
      problems.atOffset(file, member.offset,
                        "picture of " + std::to_string(length) + " bytes runs past the end of the file");
      return false;
    }
    member.picture.assign(picture.begin(), picture.end());
    library.members.push_back(std::move(member));
  }
  return true;
}

std::vector<std::uint8_t> writeLibrary(const Library& library) {
  ByteWriter out;
  out.byte(imagelib::kLibraryMark);
  // Reading looks at no header byte but the mark, and the other 121 are written as zeros whatever
  // the file read had there.
  out.zeros(imagelib::kHeaderSize - 1);
  for (const Member& member : library.members) {
    imagelib::Key key{};
    std::copy_n(member.key.begin(), std::min(member.key.size(), key.size()), key.begin());
    out.bytes(imagelib::entryOf(key, static_cast<std::uint32_t>(member.picture.size())));
    out.bytes(member.picture);
  }
  return out.data;
}

// Drops every space, not just the padding: "A B     .PCX" gives "ab.pcx" too. The name alone
// therefore doesn't prove the key, and faithfulName converts it back to compare.
std::string nameOfKey(std::string_view key) {
  std::string name;
  for (const char c : key)
    if (c != ' ' && c != '\0') name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return name;
}

namespace {

bool isPng(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.size() > 4 && lower.ends_with(".png");
}

}  // namespace

bool parseLibrarySource(const std::string& file, std::string_view text, const SourceFiles& files, Library& library,
                        Problems& problems) {
  library = Library{};
  std::vector<SourceLine> lines;
  if (!readSource(file, text, lines, problems)) return false;
  if (!startsAs(file, lines, "library", "a library source", problems)) return false;
  // A bad line is noted and skipped, so one run reports the faults of all lines. The library then
  // lacks those members and the result is false.
  bool ok = true;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    if (line.tokens.size() > 2) {
      problems.atLine(file, line.number, "a member line holds a name and a file");
      ok = false;
      continue;
    }
    const std::string& name = line.tokens[0].text;
    if (line.tokens[0].quoted && line.tokens.size() != 2) {
      problems.atLine(file, line.number, "a member with a quoted name needs its file");
      ok = false;
      continue;
    }
    const std::string& from = line.tokens.size() == 2 ? line.tokens[1].text : name;
    // A quoted name is the 12 stored bytes themselves, for keys no 8.3 name gives.
    std::string rawKey;
    const auto key = line.tokens[0].quoted ? std::nullopt : imagelib::keyOf(name);
    // A quoted name is measured after conversion, in stored bytes; an unquoted one must have given
    // a key.
    if (line.tokens[0].quoted ? !toFileText(name, rawKey) || rawKey.size() != imagelib::kKeySize : !key) {
      problems.atLine(file, line.number,
                      name + (line.tokens[0].quoted ? " is not 12 characters" : " is not an 8.3 name"));
      ok = false;
      continue;
    }
    const auto path = files.find(from);
    if (!path) {
      problems.atLine(file, line.number, "cannot find " + from);
      ok = false;
      continue;
    }
    Member member;
    member.key = key ? std::string(key->begin(), key->end()) : rawKey;
    // The file's ending decides, not the member's name: "tit_01_r.pcx title.png" stores a
    // converted PNG under the .pcx key. Other files are stored as they are, with no check of their
    // content.
    if (isPng(from)) {
      pcx::Image image;
      std::string error;
      if (!readPng(*path, image, &error)) {
        problems.atLine(file, line.number, from + ": " + error);
        ok = false;
        continue;
      }
      member.picture = pcx::encode(image);
    } else if (auto bytes = readFile(*path)) {
      member.picture = std::move(*bytes);
    } else {
      problems.atLine(file, line.number, "cannot read " + from);
      ok = false;
      continue;
    }
    library.members.push_back(std::move(member));
  }
  return ok;
}

namespace {

// The name a member's picture file keeps: its own, when that is a plain 8.3 name that gives
// back the stored key.
std::optional<std::string> faithfulName(const Member& member) {
  const std::string name = nameOfKey(member.key);
  // librarySource writes this name without quotes, so it is held to letters, digits and five
  // signs.
  const bool plain =
      dos::isShortName(name) && name.front() != '.' && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '$' || c == '~';
      });
  const auto key = imagelib::keyOf(name);
  if (!plain || !key || !std::equal(key->begin(), key->end(), member.key.begin(), member.key.end()))
    return std::nullopt;
  return name;
}

}  // namespace

std::vector<std::string> pictureFiles(const Library& library) {
  std::vector<std::string> files;
  std::set<std::string> used;
  for (std::size_t i = 0; i < library.members.size(); ++i) {
    std::string picture = faithfulName(library.members[i]).value_or("");
    // Two members may have the same key, and their pictures must not share a file: a second
    // "var.pcx" standing fifth in the library becomes "member5.pcx".
    if (picture.empty() || used.count(picture)) picture = "member" + std::to_string(i + 1) + ".pcx";
    used.insert(picture);
    files.push_back(picture);
  }
  return files;
}

std::string librarySource(const Library& library, const std::vector<std::string>& pictureFiles) {
  std::string out = "library\n";
  for (std::size_t i = 0; i < library.members.size(); ++i) {
    const auto name = faithfulName(library.members[i]);
    // A key without a faithful name is written as its quoted bytes. The parser demands a file
    // after a quoted name, and one is written on every line here.
    out += name ? *name : quoteText(toSourceText(library.members[i].key));
    out += ' ';
    // The list runs parallel to the members and must have an entry for each, as pictureFiles
    // returns for the same library.
    out += pictureFiles[i];
    out += '\n';
  }
  return out;
}

}  // namespace tevkit::library
