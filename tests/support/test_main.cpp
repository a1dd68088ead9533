// The main of every test program: results of tests the programs ask go to a log in the build
// tree, never to the user's own, unless a test names another folder.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("TEV_RESULTS", TEV_BUILD_TREE "/tests/results", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
