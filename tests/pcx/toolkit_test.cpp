/*
 * Drives the picture toolkit through its public calls and compares the result codes and the pixels
 * on the page with what was encoded. The typical test encodes a generated picture, writes it to
 * the temp directory, which is also where relative names resolve, shows it, and reads the page
 * back. The display type and the work buffer are set through free functions, so they are not
 * members of a test object; the fixture's constructor selects a valid type before each
 * ToolkitTest. Pages are often filled with colour 9 first, so that a pixel still 9 shows that
 * nothing was drawn there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "imagelib/library_builder.h"
#include "pcx/toolkit_fixture.h"
#include "platform/machine/dos.h"
#include "platform/pcx/format.h"

namespace {

using fixture::ToolkitTest;
namespace result = pcx::result;

// Both ends of the range are tried with their neighbours outside it. The last call here is a
// refused one, so nothing after this test may count on a type being selected; ToolkitTest selects
// its own.
TEST(DisplayType, OnlyTypesZeroTo21AreValid) {
  EXPECT_EQ(pcx::selectDisplayType(5), result::Ok);
  EXPECT_EQ(pcx::selectDisplayType(0), result::Ok);
  EXPECT_EQ(pcx::selectDisplayType(21), result::Ok);
  EXPECT_EQ(pcx::selectDisplayType(22), result::NoDisplayType);
  EXPECT_EQ(pcx::selectDisplayType(-1), result::NoDisplayType);
}

TEST_F(ToolkitTest, WithoutADisplayTypeNothingIsDrawnOrSaved) {
  directory.write("a.pcx", bytes(pcx::encode(picture(4, 4))));
  // The constructor has already selected a valid type. The refused 99 must cancel that selection,
  // not leave the earlier one in force.
  pcx::selectDisplayType(99);
  EXPECT_EQ(pcx::showImageFile("a.pcx", 0, 0, 0), result::NoDisplayType);
  EXPECT_EQ(pcx::saveScreenImage("b.pcx", 0, 0, 9, 9, 0), result::NoDisplayType);
  EXPECT_FALSE(dos::resolve("b.pcx"));
  // Pixel (1, 0) is read because the picture holds 1 * 5 + 1 / 7 = 5 there. At (0, 0) it holds 0,
  // which looks like an empty page.
  EXPECT_EQ(pixel(0, 1, 0), 0);
}

TEST_F(ToolkitTest, WorkBufferSizes) {
  static std::uint8_t memory[32767];
  // 2048 is the smallest real size accepted and 2047 is one short of it. Zero is accepted too,
  // although it lies below the minimum.
  const std::pair<unsigned, int> cases[] = {{2047, result::BadBufferSize},
                                            {1, result::BadBufferSize},
                                            {2048, result::Ok},
                                            {32767, result::Ok},
                                            {0, result::Ok}};
  for (const auto& [size, expected] : cases) EXPECT_EQ(pcx::setImageWorkBuffer(memory, size), expected) << size;
  // 4096 is within the accepted sizes, so the null pointer alone is the reason for the refusal.
  EXPECT_EQ(pcx::setImageWorkBuffer(nullptr, 4096), result::BadBufferSize);
}

TEST_F(ToolkitTest, FilesAreReadThroughTheWorkBufferWithTenBytesHeldBack) {
  const auto file = pcx::encode(picture(640, 350));
  // The file must be longer than the buffer, or the untouched tail would prove nothing about the
  // bytes held back.
  ASSERT_GT(file.size(), 4096u);
  directory.write("big.pcx", bytes(file));
  // 0xEE marks the bytes that no read has reached.
  std::vector<std::uint8_t> memory(4096, 0xEE);
  ASSERT_EQ(pcx::setImageWorkBuffer(memory.data(), 4096), result::Ok);
  ASSERT_EQ(pcx::showImageFile("big.pcx", 0, 0, 0), result::Ok);
  EXPECT_NE(memory[0], 0xEE);
  EXPECT_NE(memory[4085], 0xEE);
  // 4096 - 10 = 4086 bytes are used, indexes 0 to 4085. The ten from 4086 to 4095 keep the filler.
  for (std::size_t i = 4086; i < 4096; ++i) EXPECT_EQ(memory[i], 0xEE) << i;
  EXPECT_EQ(pixel(0, 639, 349), picture(640, 350).at(639, 349));
}

TEST_F(ToolkitTest, PictureDrawnAtItsCornerOnEitherPage) {
  const pcx::Image image = picture(13, 6);
  directory.write("pic.pcx", bytes(pcx::encode(image)));
  fillPage(1, 9);
  // The file was written as pic.pcx, so this also shows that the case of a name does not matter.
  // Neither the corner's x of 100 nor the width of 13 is a multiple of eight.
  ASSERT_EQ(pcx::showImageFile("PIC.PCX", 100, 50, 1), result::Ok);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 13; ++x) ASSERT_EQ(pixel(1, 100 + x, 50 + y), image.at(x, y)) << x << "," << y;
  }
  // The picture covers x 100 to 112 and y 50 to 55, so these are the first pixels to its left, to
  // its right and below it. Page 0 must not change when page 1 is drawn on.
  EXPECT_EQ(pixel(1, 99, 50), 9);
  EXPECT_EQ(pixel(1, 113, 50), 9);
  EXPECT_EQ(pixel(1, 100, 56), 9);
  EXPECT_EQ(pixel(0, 100, 50), 0);
}

TEST_F(ToolkitTest, PicturesAreClippedToThePage) {
  const pcx::Image image = picture(20, 10);
  directory.write("pic.pcx", bytes(pcx::encode(image)));
  // In order: cut at the top left, cut at the bottom right, wholly left of the page (-25 + 20 =
  // -5), just below it, and two far outside. A picture that misses the page entirely is still Ok.
  const std::pair<int, int> corners[] = {{-5, -3}, {630, 345},   {-25, 0},
                                         {0, 350}, {-100000, 7}, {2147483600, 2147483600}};
  for (const auto& [x, y] : corners) {
    fillPage(0, 9);
    ASSERT_EQ(pcx::showImageFile("pic.pcx", x, y, 0), result::Ok) << x << "," << y;
    for (int py = 0; py < 350; py += 1) {
      for (int px = 0; px < 640; ++px) {
        // Turns a page pixel into picture coordinates. With the corner (-5, -3), page pixel (0, 0)
        // shows picture pixel (5, 3), while (15, 0) gives ix = 20, which is outside, and so stays
        // 9.
        const long long ix = static_cast<long long>(px) - x, iy = static_cast<long long>(py) - y;
        const bool inside = ix >= 0 && ix < 20 && iy >= 0 && iy < 10;
        ASSERT_EQ(pixel(0, px, py), inside ? image.at(static_cast<int>(ix), static_cast<int>(iy)) : 9)
            << px << "," << py;
      }
    }
  }
}

TEST_F(ToolkitTest, HonoursTheGraphicsControllersWriteFunction) {
  directory.write("pic.pcx", bytes(pcx::encode(pcx::Image{2, 1, {0x5, 0xF}})));
  fillPage(0, 0x3);
  // The function sits in bits 3 and 4 of register 3; the rotate count in the low three bits stays
  // 0.
  video().setGraphicsControllerRegister(3, 3 << 3);  // exclusive or
  ASSERT_EQ(pcx::showImageFile("pic.pcx", 0, 0, 0), result::Ok);
  // 3 ^ 5 = 6 and 3 ^ 15 = 12, where a plain write would leave 5 and 15.
  EXPECT_EQ(pixel(0, 0, 0), 0x3 ^ 0x5);
  EXPECT_EQ(pixel(0, 1, 0), 0x3 ^ 0xF);
}

TEST_F(ToolkitTest, PictureFromMemory) {
  const pcx::Image image = picture(9, 3);
  const auto file = pcx::encode(image);
  ASSERT_EQ(pcx::showImageData(file.data(), static_cast<unsigned>(file.size()), 3, 4, 0), result::Ok);
  EXPECT_EQ(pixel(0, 3, 4), image.at(0, 0));
  // The 9 by 3 picture at (3, 4) ends at (3 + 8, 4 + 2) = (11, 6).
  EXPECT_EQ(pixel(0, 11, 6), image.at(8, 2));
  const std::uint8_t notPcx[] = {0x0B, 0, 0};
  // Three bytes are too few for a header, yet the result is NotPcx and not ReadError: the first
  // byte is judged before the length.
  EXPECT_EQ(pcx::showImageData(notPcx, sizeof notPcx, 0, 0, 0), result::NotPcx);
  // A PCX header takes 128 bytes, so 100 end inside it.
  EXPECT_EQ(pcx::showImageData(file.data(), 100, 0, 0, 0), result::ReadError);
}

TEST_F(ToolkitTest, PictureFromALibrary) {
  const pcx::Image image = picture(8, 2);
  fixture::LibraryBuilder library;
  // The wanted member is the second, so the search has to pass over another one. That one has a
  // different size and seed, so its pixels differ.
  library.add("kus.pcx", pcx::encode(picture(3, 3, 1))).add("var.pcx", pcx::encode(image));
  directory.write("tev.pdf", library.str());
  ASSERT_EQ(pcx::showLibraryImage("TEV.PDF", "Var.Pcx", 10, 20, 0), result::Ok);
  EXPECT_EQ(pixel(0, 10, 20), image.at(0, 0));
  // Pixel (7, 1) is index 15 of the picture: 15 * 5 + 15 / 7 = 77, and 77 & 15 = 13.
  EXPECT_EQ(pixel(0, 17, 21), image.at(7, 1));
}

// Every fault is found before anything is drawn: the page keeps its pixels.
TEST_F(ToolkitTest, FaultsGiveTheirResultsAndDrawNothing) {
  const auto good = pcx::encode(picture(30, 30));
  auto notPcx = good;
  notPcx[0] = 0x0B;
  // The header stays whole, so the missing bytes show only near the end of the data. The rows
  // before them must not have reached the page by then.
  const auto truncated = std::vector<std::uint8_t>(good.begin(), good.end() - 5);
  directory.write("notpcx.pcx", bytes(notPcx));
  directory.write("trunc.pcx", bytes(truncated));
  directory.write("short.pcx", bytes({0x0A, 5, 1}));
  directory.write("notlib.pdf", std::string(300, 'x'));
  directory.write("tagzero.pdf", fixture::LibraryBuilder{}.add("var.pcx", good, -1, 0).str());
  directory.write("lib.pdf", fixture::LibraryBuilder{}.add("kus.pcx", good).add("trunc.pcx", truncated).str());
  struct Case {
    int result;
    int got;
  };
  directory.write("good.pcx", bytes(good));
  int buffer = 0;
  ASSERT_EQ(pcx::createImageBuffer(1, &buffer, pcx::kEga640x350, 30, 30), result::Ok);
  // The buffer is loaded before the cases run, so that the bad page is the only thing wrong with
  // the region call below.
  ASSERT_EQ(pcx::loadLibraryImageToBuffer("lib.pdf", "kus.pcx", buffer), result::Ok);
  fillPage(0, 9);
  fillPage(1, 9);
  // The calls run in order while this array is initialised, so the pages must be filled and the
  // files written before it.
  const Case cases[] = {
      {result::CannotOpen, pcx::showImageFile("missing.pcx", 0, 0, 0)},
      {result::CannotOpen, pcx::showImageFile("../outside.pcx", 0, 0, 0)},
      {result::NotPcx, pcx::showImageFile("notpcx.pcx", 0, 0, 0)},
      {result::ReadError, pcx::showImageFile("trunc.pcx", 0, 0, 0)},
      {result::ReadError, pcx::showImageFile("short.pcx", 0, 0, 0)},
      {result::CannotOpen, pcx::showLibraryImage("missing.pdf", "var.pcx", 0, 0, 0)},
      {result::NotLibrary, pcx::showLibraryImage("notlib.pdf", "var.pcx", 0, 0, 0)},
      {result::BadLibraryEntry, pcx::showLibraryImage("tagzero.pdf", "var.pcx", 0, 0, 0)},
      {result::NotInLibrary, pcx::showLibraryImage("lib.pdf", "var.pcx", 0, 0, 0)},
      {result::ReadError, pcx::showLibraryImage("lib.pdf", "trunc.pcx", 0, 0, 0)},
      // Only pages 0 and 1 exist.
      {result::BadPage, pcx::showImageFile("good.pcx", 0, 0, 2)},
      {result::BadPage, pcx::showImageFile("good.pcx", 0, 0, -1)},
      {result::BadPage, pcx::showLibraryImage("lib.pdf", "kus.pcx", 0, 0, 3)},
      {result::BadPage, pcx::showImageData(good.data(), static_cast<unsigned>(good.size()), 0, 0, 2)},
      {result::BadPage, pcx::showImageBufferRegion(buffer, 0, 0, 0, 0, 23, 29, 3)},
      {result::BadPage, pcx::saveScreenImage("saved.pcx", 0, 0, 9, 9, 2)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].result) << "case " << i;
  // The page is checked before the file is created, so a refused save leaves no file behind.
  EXPECT_FALSE(dos::resolve("saved.pcx"));
  pcx::freeImageBuffer(buffer);
  for (int page = 0; page < 2; ++page)
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) ASSERT_EQ(pixel(page, x, y), 9) << "page " << page;
}

// A picture's header alone set the time its decoding took: a member declaring 65535 x 65535
// stored sparse stalled the start for a minute and a half, deaf to signals.
TEST_F(ToolkitTest, APictureLargerThanWhereItGoesIsRefusedBeforeItIsRead) {
  // Each is one pixel over the 640 by 350 page, in one direction only.
  directory.write("wide.pcx", bytes(pcx::encode(picture(641, 1))));
  directory.write("tall.pcx", bytes(pcx::encode(picture(1, 351))));
  const auto huge = pcx::sixteenColourHeader(65535, 65535, pcx::evenBytesPerLine(65535));
  directory.write("huge.pcx", std::string(huge.begin(), huge.end()));
  std::filesystem::resize_file("huge.pcx", 64u << 20);  // sparse: zeros that are no run
  // The member is a header with no pixel data after it. TooLarge instead of ReadError shows that
  // the size is judged before the data is read.
  directory.write("lib.pdf",
                  fixture::LibraryBuilder{}.add("huge.pcx", std::vector<std::uint8_t>(huge.begin(), huge.end())).str());
  const auto wide = pcx::encode(picture(641, 1));
  fillPage(0, 9);
  EXPECT_EQ(pcx::showImageFile("wide.pcx", 0, 0, 0), result::TooLarge);
  EXPECT_EQ(pcx::showImageFile("tall.pcx", 0, 0, 0), result::TooLarge);
  EXPECT_EQ(pcx::showImageFile("huge.pcx", 0, 0, 0), result::TooLarge);
  EXPECT_EQ(pcx::showLibraryImage("lib.pdf", "huge.pcx", 0, 0, 0), result::TooLarge);
  // At x = -1 the 640 columns that remain would just fit the page. The picture's own size decides,
  // not the part that would show.
  EXPECT_EQ(pcx::showImageData(wide.data(), static_cast<unsigned>(wide.size()), -1, 0, 0), result::TooLarge);
  EXPECT_EQ(pixel(0, 0, 0), 9);
  // A picture of the page's size goes anywhere, clipped.
  directory.write("page.pcx", bytes(pcx::encode(picture(640, 350))));
  EXPECT_EQ(pcx::showImageFile("page.pcx", 0, 17, 0), result::Ok);
  EXPECT_EQ(pixel(0, 0, 17), picture(640, 350).at(0, 0));
}

TEST_F(ToolkitTest, AnEndAskedForIsServedWhileAPictureIsRead) {
  directory.write("page.pcx", bytes(pcx::encode(picture(640, 350))));
  fillPage(0, 9);
  // Set before the call, so the first check for an end made while reading finds it.
  machine.machine().shared().quitRequested.store(1);
  // Keeps -1 if the call returns normally, so the test fails when the request is not served.
  int exitCode = -1;
  try {
    pcx::showImageFile("page.pcx", 0, 0, 0);
  } catch (const support::RunEnded& end) {
    exitCode = end.exitCode;
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(pixel(0, 0, 0), 9) << "ended before the picture was drawn";
}

TEST_F(ToolkitTest, SaveRefusesANameItCannotCreate) {
  EXPECT_EQ(pcx::saveScreenImage("nodir\\x.pcx", 0, 0, 9, 9, 0), result::CannotOpen);
  // The parent folder does exist; the name is refused because it leads out of the data directory.
  EXPECT_EQ(pcx::saveScreenImage("..\\x.pcx", 0, 0, 9, 9, 0), result::CannotOpen);
}

}  // namespace
