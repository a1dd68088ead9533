#pragma once
// Headless runs of the built programs in a copy of the built demo data set.

#include <gtest/gtest.h>

#include <string>

#include "support/temp_directory.h"

namespace demotest {

class DemoRun : public ::testing::Test {
 protected:
  // The copy; skips (fails on CI) when the set is not built.
  void SetUp() override;
  // Runs a program of the build headless in the copy; its exit code.
  int run(const char* program, const std::string& arguments, const std::string& keys);

  support::TempDirectory dir_;
};

// The keys from the title to the replay of the incident at that place of the list.
std::string keysToReplay(int listPosition);

}  // namespace demotest
