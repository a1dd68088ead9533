#pragma once
// A test that needs a tool or the built demo data skips without it on a developer's machine;
// on CI (CI=true) the missing piece is a broken set-up, and the test fails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace support {

inline bool onCi() {
  const char* value = std::getenv("CI");
  return value && std::string_view(value) == "true";
}

}  // namespace support

#define SKIP_UNLESS_ON_CI(reason)                                  \
  do {                                                             \
    if (support::onCi()) FAIL() << (reason) << ", required on CI"; \
    GTEST_SKIP() << (reason);                                      \
  } while (0)
