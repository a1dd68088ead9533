/*
 * Checks how a file name becomes the key of a library member, and how the search goes from entry
 * to entry of a library file until it meets that key. The libraries are built in memory, written
 * to a temporary directory and opened through the dos calls, since the search works on an open
 * handle. Damaged entries are made by giving the builder a false length or tag.
 */
#include "platform/imagelib/library.h"

#include <gtest/gtest.h>

#include "imagelib/library_builder.h"
#include "support/headless_machine.h"
#include "support/temp_directory.h"

namespace {

using imagelib::Lookup;

// Keys are 12 characters long, so "(none)" cannot be mistaken for one.
std::string keyText(std::string_view name) {
  const auto key = imagelib::keyOf(name);
  return key ? std::string(key->begin(), key->end()) : "(none)";
}

TEST(LibraryKey, FollowsTheNameRule) {
  // The base is padded to 8 characters and the extension, with its dot, to 4: "a.tx" gives "A",
  // seven spaces and ".TX ". A base or extension that is too long gives no key; it is not cut
  // short.
  const std::pair<const char*, const char*> cases[] = {
      {"var.pcx", "VAR     .PCX"},
      {"Var.Pcx", "VAR     .PCX"},
      {"tit_01_r.pcx", "TIT_01_R.PCX"},
      {"p07.pcx", "P07     .PCX"},
      {"a.tx", "A       .TX "},
      {"abc", "ABC         "},
      {"abc.", "ABC         "},
      {"\xA0\xA1.pcx", "\xA0\xA1      .PCX"},  // only a-z change case
      {"tit_01_rx.pcx", "(none)"},
      {"var.pcxx", "(none)"},
      {".pcx", "(none)"},
      {"a.b.c", "(none)"},
      {"", "(none)"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(keyText(name), key) << name;
}

class LibraryLookup : public testing::Test {
 protected:
  // Writes the library, searches it and, when the member is found, reads one byte on from where
  // the search left the handle, which shows that it stands at the picture.
  Lookup find(const fixture::LibraryBuilder& library, std::string_view name) {
    directory.write("lib.pdf", library.str());
    const dos::Handle file = dos::open("LIB.PDF");
    EXPECT_GT(file, 0);
    const Lookup lookup = imagelib::findImage(file, name);
    if (lookup == Lookup::Found) {
      std::uint8_t first = 0;
      dos::read(file, &first, 1);
      foundFirstByte = first;
    }
    dos::close(file);
    return lookup;
  }

  support::HeadlessMachine machine;
  support::TempDirectory directory;
  // No byte reads as -1, so this value means that nothing was found.
  int foundFirstByte = -1;
};

TEST_F(LibraryLookup, FindsMixedCaseNameAndStandsAtThePicture) {
  fixture::LibraryBuilder library;
  library.add("kus.pcx", {0x0A, 1}).add("var.pcx", {0x0A, 2});
  EXPECT_EQ(find(library, "Var.Pcx"), Lookup::Found);
  EXPECT_EQ(foundFirstByte, 0x0A);
}

TEST_F(LibraryLookup, FirstOfTwoMembersUnderOneNameWins) {
  fixture::LibraryBuilder library;
  // The different first bytes tell which of the two members was found.
  library.add("alt.pcx", {0x11}).add("alt.pcx", {0x22});
  EXPECT_EQ(find(library, "alt.pcx"), Lookup::Found);
  EXPECT_EQ(foundFirstByte, 0x11);
}

TEST_F(LibraryLookup, HeaderOnlyLibraryHasNoPicture) {
  EXPECT_EQ(find(fixture::LibraryBuilder{}, "var.pcx"), Lookup::NotFound);
}

TEST_F(LibraryLookup, TagZeroEndsTheSearchEvenWithThePictureBeyond) {
  fixture::LibraryBuilder library;
  library.add("kus.pcx", {0x0A}, -1, 0).add("var.pcx", {0x0A});
  EXPECT_EQ(find(library, "var.pcx"), Lookup::BadEntry);
}

TEST_F(LibraryLookup, LengthPastTheEndGivesNotFound) {
  // Lengths of 2 GiB and more would be negative in a 32-bit long.
  for (const std::int64_t length : {0x7FFFFFFFLL, 0x80000000LL, 0xFFFFFFFFLL}) {
    fixture::LibraryBuilder library;
    // The false length belongs to the member in front, so skipping over it leads past the end of
    // the file and var.pcx is never reached.
    library.add("kus.pcx", {0x0A}, length).add("var.pcx", {0x0A});
    EXPECT_EQ(find(library, "var.pcx"), Lookup::NotFound) << length;
  }
}

TEST_F(LibraryLookup, ShortLengthLandsInsideAPictureAndStopsSafely) {
  fixture::LibraryBuilder library;
  // The entry claims 10 of the 200 bytes, so the next entry is looked for at the eleventh picture
  // byte, where the tag reads 0x0A.
  library.add("kus.pcx", std::vector<std::uint8_t>(200, 0x0A), 10).add("var.pcx", {0x0A});
  EXPECT_EQ(find(library, "var.pcx"), Lookup::BadEntry);  // the byte met where an entry should be is not 1
}

TEST_F(LibraryLookup, NameWithoutKeyIsNeverFound) {
  fixture::LibraryBuilder library;
  // The member has the name that cutting the one asked for to 8 characters would give, so a
  // shortened key would find it.
  library.add("tit_01_r.pcx", {0x0A});
  EXPECT_EQ(find(library, "tit_01_rx.pcx"), Lookup::NotFound);
}

TEST_F(LibraryLookup, HeaderCheck) {
  EXPECT_EQ(find(fixture::LibraryBuilder{}.add("var.pcx", {0x0A}), "var.pcx"), Lookup::Found);
  directory.write("short.pdf", std::string(121, 'p'));
  directory.write("wrong.pdf", std::string(200, 'q'));
  // These files go to findImage directly, because find() writes a library that starts with the
  // builder's header.
  for (const char* name : {"short.pdf", "wrong.pdf"}) {
    const dos::Handle file = dos::open(name);
    EXPECT_EQ(imagelib::findImage(file, "var.pcx"), Lookup::NotLibrary) << name;
    dos::close(file);
  }
}

}  // namespace
