/*
 * Checks how a script text becomes a list of keys and shots, and which texts are refused. A key is
 * stored as a scan code and a character.
 */
#include <gtest/gtest.h>

#include "platform/host/key_script.h"

namespace {

using host::KeyScript;
using host::ScriptItem;

TEST(KeyScript, ReadsNamesCharactersWaitsAndShots) {
  const auto script = KeyScript::parse("Esc F10 L д 7 . - wait:250 PgDn shot:a.png Space");
  ASSERT_TRUE(script);
  const auto& items = script->items;
  // Eleven words give ten items, because a wait is stored in the key that follows it.
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[0].key, (machine::KeyEntry{0x01, 0x1B}));
  EXPECT_EQ(items[1].key, (machine::KeyEntry{0x44, 0}));
  EXPECT_EQ(items[2].key, (machine::KeyEntry{0x26, 'L'}));
  // L and д share scan code 0x26, being the same physical key; only the character differs.
  EXPECT_EQ(items[3].key, (machine::KeyEntry{0x26, 0xA4}));  // д on the Russian layout, code page 866
  EXPECT_EQ(items[4].key, (machine::KeyEntry{0x08, '7'}));
  EXPECT_EQ(items[5].key, (machine::KeyEntry{0x34, '.'}));
  EXPECT_EQ(items[6].key, (machine::KeyEntry{0x0C, '-'}));
  EXPECT_FALSE(items[6].waitMs);
  EXPECT_EQ(items[7].key.scanCode, 0x51);
  EXPECT_EQ(items[7].waitMs, 250u);
  EXPECT_EQ(items[8].kind, ScriptItem::Kind::Shot);
  EXPECT_EQ(items[8].file, "a.png");
  EXPECT_FALSE(items[9].waitMs);  // a wait makes only the next key timed
}

TEST(KeyScript, RefusesWhatItCannotRead) {
  std::string error;
  for (const char* bad : {"Enterr", "wait:x Esc", "wait:-1 Esc", "ab", "F11"}) {
    EXPECT_FALSE(KeyScript::parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  // A blank script is valid, unlike a misspelt name, a bad wait or two letters run together.
  EXPECT_TRUE(KeyScript::parse("  "));
}

}  // namespace
