/*
 * Exercises off-screen image buffers through their whole life: create, load a picture from a
 * library file, show a region on a video page, free. Calls are linked by the integer handle that
 * creation returns, and a bad handle gives an error code. Several tests cannot look into a buffer
 * directly, so they paint the page with colour 9, show the buffer and read the page back.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <climits>

#include "imagelib/library_builder.h"
#include "pcx/toolkit_fixture.h"

namespace {

using fixture::ToolkitTest;
namespace result = pcx::result;

class ImageBufferTest : public ToolkitTest {
 protected:
  // A library holding a full-page title picture.
  void writeTitleLibrary() {
    // Kept as well as written, so tests can compare the screen with the pixels that went into the
    // library.
    title = picture(640, 350, 3);
    directory.write("tev.pdf", fixture::LibraryBuilder{}.add("tit_04_r.pcx", pcx::encode(title)).str());
  }
  pcx::Image title;
};

TEST_F(ImageBufferTest, CreateChecksKindTypeSizeAndMemory) {
  int handle = 0;
  // Arguments are the kind of memory, where the handle goes, the display type, and the width and
  // height. Each call up to the kind 0 one has a single bad argument.
  EXPECT_EQ(pcx::createImageBuffer(2, &handle, 5, 640, 350), result::BufferBadKind);
  EXPECT_EQ(pcx::createImageBuffer(-1, &handle, 5, 640, 350), result::BufferBadKind);
  EXPECT_EQ(pcx::createImageBuffer(1, nullptr, 5, 640, 350), result::BufferBadHandle);
  EXPECT_EQ(pcx::createImageBuffer(1, &handle, 22, 640, 350), result::NoDisplayType);
  EXPECT_EQ(pcx::createImageBuffer(1, &handle, 5, 641, 350), result::BufferTooLarge);
  EXPECT_EQ(pcx::createImageBuffer(1, &handle, 5, 0, 10), result::BufferTooLarge);
  // The machine has no expanded memory.
  EXPECT_EQ(pcx::createImageBuffer(0, &handle, 5, 640, 350), result::BufferNoMemory);
  // Makes the next allocation fail, and that one alone: the same request succeeds two calls later.
  machine.machine().memory().failAllocationAt(1);
  EXPECT_EQ(pcx::createImageBuffer(1, &handle, 5, 640, 350), result::BufferNoMemory);
  // None of the refused calls has written to the handle.
  EXPECT_EQ(handle, 0);
  ASSERT_EQ(pcx::createImageBuffer(1, &handle, 5, 640, 350), result::Ok);
  EXPECT_GT(handle, 0);
  EXPECT_EQ(pcx::freeImageBuffer(handle), result::Ok);
  // A freed handle is no longer known, so freeing it again is reported as an error.
  EXPECT_EQ(pcx::freeImageBuffer(handle), result::BufferFreeFailed);
}

TEST_F(ImageBufferTest, UnknownHandlesAreRefused) {
  writeTitleLibrary();
  EXPECT_EQ(pcx::loadLibraryImageToBuffer("tev.pdf", "tit_04_r.pcx", 0), result::BufferBadHandle);
  EXPECT_EQ(pcx::loadLibraryImageToBuffer("tev.pdf", "tit_04_r.pcx", 12345), result::BufferBadHandle);
  EXPECT_EQ(pcx::showImageBufferRegion(-3, 0, 0, 0, 0, 639, 349, 0), result::BufferBadHandle);
}

TEST_F(ImageBufferTest, LoadFaultsLeaveTheBufferAlone) {
  writeTitleLibrary();
  int handle = 0;
  ASSERT_EQ(pcx::createImageBuffer(1, &handle, 5, 640, 350), result::Ok);
  auto bad = pcx::encode(picture(640, 350, 1));
  // Cuts the picture in the middle of its data, so the fault shows up only after part of it could
  // have been decoded.
  bad.resize(bad.size() / 2);
  directory.write("bad.pdf", fixture::LibraryBuilder{}.add("tit_04_r.pcx", bad).str());
  EXPECT_EQ(pcx::loadLibraryImageToBuffer("bad.pdf", "tit_04_r.pcx", handle), result::ReadError);
  EXPECT_EQ(pcx::loadLibraryImageToBuffer("tev.pdf", "tit_01_r.pcx", handle), result::NotInLibrary);
  EXPECT_EQ(pcx::loadLibraryImageToBuffer("none.pdf", "tit_04_r.pcx", handle), result::CannotOpen);
  fillPage(0, 9);
  ASSERT_EQ(pcx::showImageBufferRegion(handle, 0, 0, 0, 0, 639, 349, 0), result::Ok);
  // The buffer still holds the zeros it was created with. As the page was 9 beforehand, a 0 also
  // proves that the region was really copied.
  EXPECT_EQ(pixel(0, 0, 0), 0);
  EXPECT_EQ(pixel(0, 639, 349), 0);
  pcx::freeImageBuffer(handle);
}

// One call's arguments with the columns expected from it. The source corner is sx, sy and the
// screen rectangle x1, y1 to x2, y2 includes both corners, while endColumn is one past the last
// column drawn. Equal column bounds mean that nothing is drawn.
struct RegionCase {
  int sx, sy, x1, y1, x2, y2;
  int firstColumn, endColumn;  // drawn screen columns
  int sourceColumn;            // buffer column drawn at firstColumn
};

void PrintTo(const RegionCase& c, std::ostream* out) {
  *out << "from " << c.sx << "," << c.sy << " to " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

class BufferRegion : public ImageBufferTest, public testing::WithParamInterface<RegionCase> {};

// A row starts at byte x1 div 8 and is (x2 - x1 + 1) div 8 bytes long.
TEST_P(BufferRegion, CopiesWholeBytesOfEightPixels) {
  writeTitleLibrary();
  int handle = 0;
  ASSERT_EQ(pcx::createImageBuffer(1, &handle, 5, 640, 350), result::Ok);
  ASSERT_EQ(pcx::loadLibraryImageToBuffer("tev.pdf", "tit_04_r.pcx", handle), result::Ok);
  const RegionCase c = GetParam();
  fillPage(0, 9);
  ASSERT_EQ(pcx::showImageBufferRegion(handle, c.sx, c.sy, c.x1, c.y1, c.x2, c.y2, 0), result::Ok);
  // Looks at the whole page, so a stray byte outside the region fails as well as a wrong one
  // inside it.
  for (int y = 0; y < 350; ++y) {
    const bool rowDrawn = y >= std::max(c.y1, 0) && y <= c.y2;
    for (int x = 0; x < 640; ++x) {
      const bool drawn = rowDrawn && x >= c.firstColumn && x < c.endColumn;
      // Columns count from the byte boundary but rows from the exact y1. With source 17,5 and
      // target 100,40, screen pixel 96,40 must show title pixel 16,5.
      const int expected = drawn ? title.at(c.sourceColumn + x - c.firstColumn, c.sy + y - c.y1) : 9;
      ASSERT_EQ(pixel(0, x, y), expected) << x << "," << y;
    }
  }
  pcx::freeImageBuffer(handle);
}

// For s = 10, x1 = 300 lies in byte 37, which is column 296, and 45 pixels div 8 give 5 bytes, so
// drawing ends before column 336. The division rounds down for negative columns too: -12 is in
// byte -2, two of the five bytes fall off the page, and column 0 shows source column 16.
INSTANTIATE_TEST_SUITE_P(
    Rule, BufferRegion,
    testing::Values(
        // The first steps of the title reveal: s = 0 copies no byte, s = 1 one byte left of the centre.
        RegionCase{320, 159, 320, 159, 324, 190, 0, 0, 0}, RegionCase{318, 158, 318, 158, 326, 191, 312, 320, 312},
        RegionCase{300, 149, 300, 149, 344, 200, 296, 336, 296},  // s = 10
        RegionCase{2, 0, 2, 0, 642, 349, 0, 640, 0},              // s = 159: the whole page
        RegionCase{17, 5, 100, 40, 131, 44, 96, 128, 16},         // source and screen columns differ
        RegionCase{0, 0, -12, 0, 30, 3, 0, 24, 16},               // left of the page: byte -2 on
        RegionCase{600, 340, 600, 340, 639, 349, 600, 640, 600},
        // Columns as far left as an int goes: nothing of the buffer or the page is there.
        RegionCase{INT_MIN, 0, 0, 0, 639, 349, 0, 0, 0}, RegionCase{0, 0, INT_MIN, 0, INT_MIN + 7, 3, 0, 0, 0}));

// Both dimensions count: page.pcx is too large each way, while wide.pcx is too wide by a single
// column. The small picture loaded first must survive both refusals.
TEST_F(ImageBufferTest, APictureLargerThanItsBufferIsRefusedAndLeavesItAlone) {
  const pcx::Image small = picture(40, 20, 5);
  directory.write("lib.pdf", fixture::LibraryBuilder{}
                                 .add("small.pcx", pcx::encode(small))
                                 .add("page.pcx", pcx::encode(picture(640, 350, 3)))
                                 .add("wide.pcx", pcx::encode(picture(41, 20, 3)))
                                 .str());
  int handle = 0;
  ASSERT_EQ(pcx::createImageBuffer(1, &handle, 5, 40, 20), result::Ok);
  ASSERT_EQ(pcx::loadLibraryImageToBuffer("lib.pdf", "small.pcx", handle), result::Ok);
  EXPECT_EQ(pcx::loadLibraryImageToBuffer("lib.pdf", "page.pcx", handle), result::TooLarge);
  EXPECT_EQ(pcx::loadLibraryImageToBuffer("lib.pdf", "wide.pcx", handle), result::TooLarge);
  fillPage(1, 9);
  // Forty columns from 0 are exactly five bytes, so the whole-byte rule cuts nothing off the
  // comparison.
  ASSERT_EQ(pcx::showImageBufferRegion(handle, 0, 0, 0, 0, 39, 19, 1), result::Ok);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(pixel(1, x, y), small.at(x, y)) << x << "," << y;
  pcx::freeImageBuffer(handle);
}

}  // namespace
