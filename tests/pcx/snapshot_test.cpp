/*
 * Checks that a screen rectangle saved under a file name can be shown again unchanged, as is
 * needed when a box closes over what it covered. Tests draw a pattern, save part of it, paint over
 * the page and show the snapshot at its corner. Names are matched without regard to case, and a
 * snapshot that cannot be written to disk is held in memory under the same name.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "pcx/toolkit_fixture.h"
#include "platform/machine/dos.h"

namespace {

using fixture::ToolkitTest;
namespace result = pcx::result;

// Both corners belong to the rectangle, so 3,5 to 3,5 is one pixel.
struct Rectangle {
  int x1, y1, x2, y2;
};

void PrintTo(const Rectangle& r, std::ostream* out) { *out << r.x1 << "," << r.y1 << " to " << r.x2 << "," << r.y2; }

class Snapshot : public ToolkitTest, public testing::WithParamInterface<std::tuple<int, Rectangle>> {};

// Saved, painted over, shown again at its corner: the rectangle comes back pixel for pixel
// and nothing outside it changes.
TEST_P(Snapshot, GivesTheRectangleBack) {
  const auto [page, r] = GetParam();
  patternPage(page, 1);
  // The other page gets a different pattern, so saving from the wrong page cannot go unnoticed.
  patternPage(1 - page, 2);
  // The part of the rectangle that lies on the page. The calls below still get the unclipped
  // corners, so clipping is left to the toolkit.
  Rectangle clipped{std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, 639), std::min(r.y2, 349)};
  std::vector<std::uint8_t> saved;
  for (int y = clipped.y1; y <= clipped.y2; ++y) {
    for (int x = clipped.x1; x <= clipped.x2; ++x) saved.push_back(pixel(page, x, y));
  }
  ASSERT_EQ(pcx::saveScreenImage("t1mp121.t21", r.x1, r.y1, r.x2, r.y2, page), result::Ok);
  fillPage(page, 9);
  ASSERT_EQ(pcx::showImageFile("T1MP121.T21", r.x1, r.y1, page), result::Ok);
  std::size_t i = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= clipped.x1 && x <= clipped.x2 && y >= clipped.y1 && y <= clipped.y2;
      // Advances through saved only inside the rectangle. Both loops run row by row, which keeps
      // the index in step with the order of saving.
      ASSERT_EQ(pixel(page, x, y), inside ? saved[i++] : 9) << x << "," << y;
    }
  }
  EXPECT_EQ(dos::remove("t1mp121.t21"), 0);
}

// Each rectangle runs on both pages. Some start or end inside a byte of eight pixels, and others
// reach past an edge of the page.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, Snapshot,
    testing::Combine(testing::Values(0, 1),
                     testing::Values(Rectangle{0, 0, 639, 349}, Rectangle{0, 0, 640, 350},  // the viewer's whole page
                                     Rectangle{192, 14, 392, 98},                           // the settings box
                                     Rectangle{72, 56, 568, 280}, Rectangle{3, 5, 3, 5}, Rectangle{101, 7, 109, 8},
                                     Rectangle{-7, -2, 20, 11}, Rectangle{630, 340, 700, 400})));

TEST_F(ToolkitTest, SnapshotCornersMayComeInEitherOrder) {
  patternPage(0, 4);
  const std::uint8_t corner = pixel(0, 10, 20);
  ASSERT_EQ(pcx::saveScreenImage("menu.tmp", 50, 60, 10, 20, 0), result::Ok);
  fillPage(0, 0);
  ASSERT_EQ(pcx::showImageFile("menu.tmp", 10, 20, 0), result::Ok);
  EXPECT_EQ(pixel(0, 10, 20), corner);
  pcx::Image image;
  const auto path = dos::resolve("menu.tmp");
  ASSERT_TRUE(path);
  std::ifstream in(*path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(pcx::decode(file, image), result::Ok);
  // Both corners count: 50 - 10 + 1 and 60 - 20 + 1 are 41.
  EXPECT_EQ(image.width, 41);
  EXPECT_EQ(image.height, 41);
}

// On a full disk a snapshot was not written, and the box it was taken for stayed on the
// screen when it closed.
TEST_F(ToolkitTest, ASnapshotNoFileCanHoldIsKeptInMemoryAndToldOnce) {
  patternPage(0, 3);
  const std::vector<std::uint8_t> before(&video().page(0)[0][0], &video().page(0)[0][0] + 640 * 350);
  int told[2];
  ASSERT_EQ(pipe(told), 0);
  // Keeps the real standard error to put back later, while the pipe collects what the toolkit
  // prints.
  const int standardError = dup(STDERR_FILENO);
  dup2(told[1], STDERR_FILENO);
  // Writing past the size limit raises this signal, which would end the process by default.
  // Ignored, it lets the write fail with "File too large".
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit drops to 0. Keeping the hard limit is what allows the old value to be
  // restored.
  const rlimit full{0, limit.rlim_max};  // every write to a file fails, as on a full disk
  setrlimit(RLIMIT_FSIZE, &full);
  EXPECT_EQ(pcx::saveScreenImage("page.$$$", 0, 0, 640, 350, 0), result::Ok);
  EXPECT_EQ(pcx::saveScreenImage("t1mp121.t21", 192, 14, 392, 98, 0), result::Ok);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, SIG_DFL);
  // This and the close of told[1] remove the last write ends of the pipe. With one still open, the
  // read loop would wait forever instead of seeing the end.
  dup2(standardError, STDERR_FILENO);
  close(standardError);
  close(told[1]);
  std::string message;
  char chunk[256];
  for (ssize_t got; (got = read(told[0], chunk, sizeof chunk)) > 0;)
    message.append(chunk, static_cast<std::size_t>(got));
  close(told[0]);
  // Two snapshots failed to reach the disk, yet the message came once.
  EXPECT_EQ(message,
            "the scratch folder cannot hold the screen's snapshots (File too large); they are kept in memory\n");
  EXPECT_FALSE(dos::resolve("page.$$$")) << "no part of a file is left";

  fillPage(0, 9);
  // Shown in the opposite order to saving, so both snapshots must have been held at the same time.
  ASSERT_EQ(pcx::showImageFile("T1MP121.T21", 192, 14, 0), result::Ok);
  EXPECT_EQ(pixel(0, 192, 14), before[14 * 640 + 192]);
  ASSERT_EQ(pcx::showImageFile("PAGE.$$$", 0, 0, 0), result::Ok);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), &video().page(0)[0][0]));
}

TEST_F(ToolkitTest, SnapshotBeyondWhatAPictureCanHoldIsRefused) {
  // A PCX header holds its corners in 16-bit words, at most 65535. Rectangles a little past the
  // page are clipped, but this one is refused and leaves no file.
  EXPECT_EQ(pcx::saveScreenImage("big.tmp", 0, 0, 70000, 10, 0), result::ReadError);
  EXPECT_FALSE(dos::resolve("big.tmp"));
}

}  // namespace
