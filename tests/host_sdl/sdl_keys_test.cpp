// Key presses and text input turned into BIOS key entries.
#include "platform/host/sdl_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using machine::KeyEntry;

// Collects the entries in the order they are delivered. The sink holds a pointer to the recorder,
// so the recorder must outlive every call made through it.
struct Recorder {
  std::vector<KeyEntry> keys;
  host::KeyTranslator::Sink sink() {
    return [this](KeyEntry key) { keys.push_back(key); };
  }
};

// The translator's times are in nanoseconds; this is one millisecond.
constexpr std::int64_t kMs = 1'000'000;

TEST(SdlKeys, APressAndItsTextAreOneKey) {
  Recorder out;
  host::KeyTranslator keys;
  // The press alone delivers nothing, because its character is known only when the text arrives.
  keys.keyDown(SDL_SCANCODE_L, KMOD_NONE, 0, out.sink());
  EXPECT_TRUE(out.keys.empty());
  keys.textInput("l", out.sink());
  // A flush long after the text must not deliver the press a second time.
  keys.flushStale(1000 * kMs, out.sink());
  EXPECT_EQ(out.keys, (std::vector<KeyEntry>{{0x26, 'l'}}));
}

TEST(SdlKeys, RussianLayoutGivesTheCyrillicLetterOnTheLatinKeyPosition) {
  Recorder out;
  host::KeyTranslator keys;
  keys.keyDown(SDL_SCANCODE_L, KMOD_SHIFT, 0, out.sink());
  keys.textInput("Д", out.sink());
  keys.keyDown(SDL_SCANCODE_L, KMOD_NONE, 1 * kMs, out.sink());
  keys.textInput("д", out.sink());
  EXPECT_EQ(out.keys, (std::vector<KeyEntry>{{0x26, 0x84}, {0x26, 0xA4}}));  // Д, д
}

// No text and no flush follow the press, so each entry has to come out of keyDown itself. A new
// translator for each case keeps a pending key from reaching the next one.
TEST(SdlKeys, KeysWithoutTextGiveTheirBiosCharacterAtOnce) {
  struct Case {
    SDL_Scancode scancode;
    KeyEntry key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_F10, {0x44, 0}},         {SDL_SCANCODE_F1, {0x3B, 0}},
      {SDL_SCANCODE_ESCAPE, {0x01, 0x1B}},   {SDL_SCANCODE_RETURN, {0x1C, 0x0D}},
      {SDL_SCANCODE_KP_ENTER, {0x1C, 0x0D}}, {SDL_SCANCODE_BACKSPACE, {0x0E, 0x08}},
      {SDL_SCANCODE_TAB, {0x0F, 0x09}},      {SDL_SCANCODE_UP, {0x48, 0}},
      {SDL_SCANCODE_PAGEDOWN, {0x51, 0}},    {SDL_SCANCODE_HOME, {0x47, 0}},
      {SDL_SCANCODE_DELETE, {0x53, 0}},
  };
  for (const Case& c : cases) {
    Recorder out;
    host::KeyTranslator keys;
    keys.keyDown(c.scancode, KMOD_NONE, 0, out.sink());
    EXPECT_EQ(out.keys, (std::vector<KeyEntry>{c.key})) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(SdlKeys, ControlOrAltGivesTheKeyWithoutCharacterWhetherTextComesOrNot) {
  Recorder out;
  host::KeyTranslator keys;
  keys.keyDown(SDL_SCANCODE_L, KMOD_LALT, 0, out.sink());
  // The text completes the press, but Alt holds its character at 0.
  keys.textInput("l", out.sink());
  keys.keyDown(SDL_SCANCODE_C, KMOD_LCTRL, 10 * kMs, out.sink());
  // One nanosecond before the wait is over, Ctrl+C is still pending and only Alt+L has come out.
  // At exactly kTextWaitNs, in the next flush, it is delivered.
  keys.flushStale(10 * kMs + host::KeyTranslator::kTextWaitNs - 1, out.sink());
  EXPECT_EQ(out.keys.size(), 1u);
  keys.flushStale(10 * kMs + host::KeyTranslator::kTextWaitNs, out.sink());
  EXPECT_EQ(out.keys, (std::vector<KeyEntry>{{0x26, 0}, {0x2E, 0}}));
}

TEST(SdlKeys, NoKeystrokeIsLostWhenPressesFollowEachOtherBeforeTheirText) {
  Recorder out;
  host::KeyTranslator keys;
  keys.keyDown(SDL_SCANCODE_KP_7, KMOD_NONE, 0, out.sink());  // Num Lock off: Home, no text
  keys.keyDown(SDL_SCANCODE_A, KMOD_NONE, 1 * kMs, out.sink());
  // Shift gives no entry and must not take the place of the waiting A, which still receives the
  // "a" that follows.
  keys.keyDown(SDL_SCANCODE_LSHIFT, KMOD_NONE, 2 * kMs, out.sink());
  keys.textInput("a", out.sink());
  keys.keyDown(SDL_SCANCODE_F2, KMOD_NONE, 3 * kMs, out.sink());
  EXPECT_EQ(out.keys, (std::vector<KeyEntry>{{0x47, 0}, {0x1E, 'a'}, {0x3C, 0}}));
}

TEST(SdlKeys, TextWithoutAPressIsTypedByItsKey) {
  Recorder out;
  host::KeyTranslator keys;
  // One text event may carry several characters: each becomes its own entry, with the scan code
  // looked up from the character, here 27h and 08h.
  keys.textInput("ж7", out.sink());  // ж is A6h
  EXPECT_EQ(out.keys, (std::vector<KeyEntry>{{0x27, 0xA6}, {0x08, '7'}}));
}

TEST(SdlKeys, ModifiersAndUnusedKeysGiveNothing) {
  for (SDL_Scancode scancode : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_F11,
                                SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_LGUI})
    EXPECT_FALSE(host::keyPositionOf(scancode)) << SDL_GetScancodeName(scancode);
}

}  // namespace
