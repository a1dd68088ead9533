// In a process of its own: no driver has been registered here yet.

#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "support/headless_machine.h"

namespace {

using namespace graphics;

TEST(UnregisteredDriver, InitgraphFindsNoDriverAndLeavesTheScreen) {
  support::HeadlessMachine machine;
  // This mark shows whether a page was cleared: the refused initgraph must leave it, and the
  // successful one must wipe it.
  machine.machine().video().page(0)[10][10] = 4;
  int driver = EGA, mode = EGAHI;

  initgraph(&driver, &mode, "");

  EXPECT_EQ(graphresult(), grFileNotFound);
  EXPECT_EQ(machine.machine().video().mode(), machine::VideoMode::Text);
  EXPECT_EQ(machine.pixel(0, 10, 10), 4);

  // Registering is the only change before the second call; driver and mode go in just as the
  // failed call left them.
  registerfarbgidriver(egavgaDriver);
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(machine.machine().video().mode(), machine::VideoMode::Graphics);
  EXPECT_EQ(machine.pixel(0, 10, 10), 0);
}

}  // namespace
