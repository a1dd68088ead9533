/*
 * Translates between key names, Unicode characters and the scan code and character pairs that the
 * keyboard buffer holds. Two constant tables do the work: one for keys with a fixed character or
 * none, one for the positions whose text depends on layout and Shift. Lookups are linear searches
 * that take the first match, so the order of the searches decides where a character or a scan code
 * occurs twice.
 */
#include "platform/machine/keys.h"

#include <array>

#include "platform/text/cp866.h"

namespace machine {
namespace {

struct NamedKey {
  std::string_view name;
  KeyEntry key;
};

// Character 0 marks a key without text; readConsoleCharacter relies on it to deliver the scan code
// separately.
constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Esc", {scan::Esc, 0x1B}},    {"Enter", {scan::Enter, 0x0D}},
    {"Space", {scan::Space, ' '}}, {"Backspace", {scan::Backspace, 0x08}},
    {"Tab", {scan::Tab, 0x09}},    {"Up", {scan::Up, 0}},
    {"Down", {scan::Down, 0}},     {"Left", {scan::Left, 0}},
    {"Right", {scan::Right, 0}},   {"PgUp", {scan::PgUp, 0}},
    {"PgDn", {scan::PgDn, 0}},     {"Home", {scan::Home, 0}},
    {"End", {scan::End, 0}},       {"Ins", {scan::Ins, 0}},
    {"Del", {scan::Del, 0}},       {"F1", {scan::F1, 0}},
    {"F2", {scan::F2, 0}},         {"F3", {scan::F3, 0}},
    {"F4", {scan::F4, 0}},         {"F5", {scan::F5, 0}},
    {"F6", {scan::F6, 0}},         {"F7", {scan::F7, 0}},
    {"F8", {scan::F8, 0}},         {"F9", {scan::F9, 0}},
    {"F10", {scan::F10, 0}},
}};

// One key position that types text: its scan code and what it types on each layout,
// unshifted and shifted, as Unicode.
struct TextKey {
  std::uint8_t scanCode;
  char32_t latin, latinShifted, russian, russianShifted;
};

// Characters stay in Unicode here and become code page 866 bytes only when a lookup returns them.
// Space stands in both tables with the same scan code and character, so either lookup gives the
// same key.
constexpr std::array<TextKey, 48> kTextKeys = {{
    {0x29, U'`', U'~', U'ё', U'Ё'},   {0x02, U'1', U'!', U'1', U'!'}, {0x03, U'2', U'@', U'2', U'"'},
    {0x04, U'3', U'#', U'3', U'№'},   {0x05, U'4', U'$', U'4', U';'}, {0x06, U'5', U'%', U'5', U'%'},
    {0x07, U'6', U'^', U'6', U':'},   {0x08, U'7', U'&', U'7', U'?'}, {0x09, U'8', U'*', U'8', U'*'},
    {0x0A, U'9', U'(', U'9', U'('},   {0x0B, U'0', U')', U'0', U')'}, {0x0C, U'-', U'_', U'-', U'_'},
    {0x0D, U'=', U'+', U'=', U'+'},   {0x10, U'q', U'Q', U'й', U'Й'}, {0x11, U'w', U'W', U'ц', U'Ц'},
    {0x12, U'e', U'E', U'у', U'У'},   {0x13, U'r', U'R', U'к', U'К'}, {0x14, U't', U'T', U'е', U'Е'},
    {0x15, U'y', U'Y', U'н', U'Н'},   {0x16, U'u', U'U', U'г', U'Г'}, {0x17, U'i', U'I', U'ш', U'Ш'},
    {0x18, U'o', U'O', U'щ', U'Щ'},   {0x19, U'p', U'P', U'з', U'З'}, {0x1A, U'[', U'{', U'х', U'Х'},
    {0x1B, U']', U'}', U'ъ', U'Ъ'},   {0x1E, U'a', U'A', U'ф', U'Ф'}, {0x1F, U's', U'S', U'ы', U'Ы'},
    {0x20, U'd', U'D', U'в', U'В'},   {0x21, U'f', U'F', U'а', U'А'}, {0x22, U'g', U'G', U'п', U'П'},
    {0x23, U'h', U'H', U'р', U'Р'},   {0x24, U'j', U'J', U'о', U'О'}, {0x25, U'k', U'K', U'л', U'Л'},
    {0x26, U'l', U'L', U'д', U'Д'},   {0x27, U';', U':', U'ж', U'Ж'}, {0x28, U'\'', U'"', U'э', U'Э'},
    {0x2B, U'\\', U'|', U'\\', U'/'}, {0x2C, U'z', U'Z', U'я', U'Я'}, {0x2D, U'x', U'X', U'ч', U'Ч'},
    {0x2E, U'c', U'C', U'с', U'С'},   {0x2F, U'v', U'V', U'м', U'М'}, {0x30, U'b', U'B', U'и', U'И'},
    {0x31, U'n', U'N', U'т', U'Т'},   {0x32, U'm', U'M', U'ь', U'Ь'}, {0x33, U',', U'<', U'б', U'Б'},
    {0x34, U'.', U'>', U'ю', U'Ю'},   {0x35, U'/', U'?', U'.', U','}, {0x39, U' ', U' ', U' ', U' '},
}};

std::uint8_t cp866Byte(char32_t c) { return static_cast<std::uint8_t>(text::cp866FromUnicode(c)); }

}  // namespace

std::optional<KeyEntry> namedKey(std::string_view name) {
  for (const NamedKey& named : kNamedKeys)
    if (named.name == name) return named.key;
  return std::nullopt;
}

// The entry carries the character asked for, which settles the shift state: 'q' and 'Q' both give
// scan code 0x10 but different characters. A quotation mark is typed by 0x28 on the Latin layout
// and 0x03 on the Russian one; the result is 0x28. Nothing is returned for a character in neither
// layout.
std::optional<KeyEntry> keyTyping(char32_t character) {
  // The Latin layout first, so that digits and punctuation shared by both come from it.
  for (const TextKey& key : kTextKeys)
    if (key.latin == character || key.latinShifted == character) return KeyEntry{key.scanCode, cp866Byte(character)};
  for (const TextKey& key : kTextKeys)
    if (key.russian == character || key.russianShifted == character)
      return KeyEntry{key.scanCode, cp866Byte(character)};
  return std::nullopt;
}

// The text keys are tried first, as only they depend on layout and Shift: 0x35 types '/' or '?' on
// the Latin layout and '.' or ',' on the Russian one.
std::uint8_t characterOf(std::uint8_t scanCode, Layout layout, bool shifted) {
  for (const TextKey& key : kTextKeys) {
    if (key.scanCode != scanCode) continue;
    const char32_t c = layout == Layout::Latin ? (shifted ? key.latinShifted : key.latin)
                                               : (shifted ? key.russianShifted : key.russian);
    return cp866Byte(c);
  }
  // Reached by keys outside the text table: Enter gives 0x0D whatever the layout, F1 gives 0, and
  // so does an unknown scan code.
  for (const NamedKey& named : kNamedKeys)
    if (named.key.scanCode == scanCode) return named.key.character;
  return 0;
}

}  // namespace machine
