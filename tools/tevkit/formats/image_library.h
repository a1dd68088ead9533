#pragma once
// Image libraries (".pdf"): named PCX pictures. The readable source is a list of members,
// one a line, the name the programs ask for and the file it comes from (PCX taken as it is,
// PNG turned into a 16-colour PCX); the file defaults to the name:
//
//   library
//   tit_01_r.pcx  title.png
//   var.pcx

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/problems.h"

namespace tevkit::library {

struct Member {
  std::string key;                    // the 12 stored name bytes
  std::vector<std::uint8_t> picture;  // a PCX file
  std::size_t offset = 0;             // of the entry, in the file read
};

struct Library {
  std::vector<Member> members;
};

// Reads every member. Notes a file that is no library, a damaged entry and a picture cut
// short; returns false then, keeping the members before.
bool readLibrary(const std::string& file, std::span<const std::uint8_t> bytes, Library& library, Problems& problems);
std::vector<std::uint8_t> writeLibrary(const Library& library);

// The name a key stands for, in lower case ("VAR     .PCX" is "var.pcx").
std::string nameOfKey(std::string_view key);

bool parseLibrarySource(const std::string& file, std::string_view text, const SourceFiles& files, Library& library,
                        Problems& problems);
// The file name of each member's picture: its own name when that is a plain 8.3 name, else
// memberN.pcx.
std::vector<std::string> pictureFiles(const Library& library);
// The source, naming each member's picture by its file.
std::string librarySource(const Library& library, const std::vector<std::string>& pictureFiles);

}  // namespace tevkit::library
