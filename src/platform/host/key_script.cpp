/*
 * Turns a key script's text into an ordered list of keys and shots. parse cuts the text at blanks
 * and tries each item as a wait, a shot and then a key through keyOf; the first item it cannot
 * read ends it with no script at all.
 */
#include "platform/host/key_script.h"

#include <charconv>

#include "platform/text/cp866.h"

namespace host {
namespace {

std::optional<machine::KeyEntry> keyOf(std::string_view item) {
  // Names are tried first, so a name of several letters does not meet the single-character test
  // below.
  if (const auto named = machine::namedKey(item)) return named;
  const std::u8string_view utf8(reinterpret_cast<const char8_t*>(item.data()), item.size());
  std::size_t at = 0;
  const char32_t character = text::decodeUtf8(utf8, at);
  if (at != utf8.size()) return std::nullopt;  // more than one character
  return machine::keyTyping(character);
}

}  // namespace

std::optional<KeyScript> KeyScript::parse(std::string_view text, std::string* error) {
  KeyScript script;
  std::optional<std::uint32_t> pendingWait;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') {
      ++at;
      continue;
    }
    std::size_t end = text.find_first_of(" \t\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(at, end - at);
    at = end;
    if (item.starts_with("wait:") && item.size() > 5) {
      std::uint32_t ms = 0;
      const auto [rest, failure] = std::from_chars(item.data() + 5, item.data() + item.size(), ms);
      // The number must reach the item's end and fit 32 bits: wait:5x and wait:4294967296 are
      // refused.
      if (failure != std::errc() || rest != item.data() + item.size()) {
        if (error) *error = "bad wait item '" + std::string(item) + "'";
        return std::nullopt;
      }
      // Held until the next key, past shots: in wait:50 shot:a Enter the 50 goes to Enter. A
      // second wait before that key replaces the first.
      pendingWait = ms;
    } else if (item.starts_with("shot:") && item.size() > 5) {
      script.items.push_back({ScriptItem::Kind::Shot, {}, std::nullopt, std::string(item.substr(5))});
    } else if (const auto key = keyOf(item)) {
      script.items.push_back({ScriptItem::Kind::Key, *key, pendingWait, {}});
      pendingWait.reset();
    } else {
      if (error) *error = "unknown key '" + std::string(item) + "'";
      return std::nullopt;
    }
  }
  return script;
}

}  // namespace host
