// Page 0 counts as written only when something wrote it, so that the window shows it again
// only then; reads and writes to page 1 leave it as it was.
#include <gtest/gtest.h>

#include <functional>

#include "graphics_fixture.h"

namespace graphics_test {
namespace {

using namespace graphics;

TEST_F(GraphicsTest, PageZeroIsMarkedWrittenByItsWritersOnly) {
  ImageBuffer buffer = allocateImage(imagesize(0, 0, 9, 9));
  ASSERT_TRUE(buffer);
  struct Case {
    const char* what;
    std::function<void()> act;
    bool writesPageZero;
  };
  const Case cases[] = {
      {"getpixel", [] { getpixel(5, 5); }, false},
      {"getimage", [&] { getimage(0, 0, 9, 9, buffer); }, false},
      {"putpixel on page 1",
       [] {
         setactivepage(1);
         putpixel(5, 5, 3);
         setactivepage(0);
       },
       false},
      {"bar on page 1",
       [] {
         setactivepage(1);
         bar(0, 0, 20, 20);
         setactivepage(0);
       },
       false},
      {"putpixel", [] { putpixel(5, 5, 3); }, true},
      {"line", [] { line(0, 0, 30, 7); }, true},
      {"bar", [] { bar(0, 0, 20, 20); }, true},
      {"putimage", [&] { putimage(100, 100, buffer, COPY_PUT); }, true},
      {"outtextxy", [] { outtextxy(10, 10, "A"); }, true},
      {"a mode set", [] { setgraphmode(EGAHI); }, true},
  };
  for (const Case& c : cases) {
    const std::uint32_t before = machine_.machine().video().shownPageWrites();
    c.act();
    EXPECT_EQ(machine_.machine().video().shownPageWrites() != before, c.writesPageZero) << c.what;
  }
  releaseImage(buffer);
}

}  // namespace
}  // namespace graphics_test
