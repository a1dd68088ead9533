#include "common/source_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/text/cp866.h"

namespace tevkit {

std::vector<SourceLine> splitLines(std::string_view text) {
  std::vector<SourceLine> lines;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({++number, std::string(line), {}});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool tokenize(const std::string& file, SourceLine& line, Problems& problems) {
  line.tokens.clear();
  const std::string& s = line.raw;
  std::size_t at = 0;
  while (true) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
    if (at >= s.size()) return true;
    Token token;
    if (s[at] != '"') {
      while (at < s.size() && s[at] != ' ' && s[at] != '\t') token.text.push_back(s[at++]);
      line.tokens.push_back(std::move(token));
      continue;
    }
    token.quoted = true;
    ++at;
    bool closed = false;
    while (at < s.size()) {
      const char c = s[at++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        token.text.push_back(c);
        continue;
      }
      if (at >= s.size()) break;
      const char e = s[at++];
      if (e == 'x' && at + 1 < s.size() + 0 && hexDigit(s[at]) >= 0 && hexDigit(s[at + 1]) >= 0) {
        token.text.push_back(static_cast<char>(hexDigit(s[at]) * 16 + hexDigit(s[at + 1])));
        at += 2;
      } else if (e == '"' || e == '\\') {
        token.text.push_back(e);
      } else {
        problems.atLine(file, line.number, std::string("unknown escape \\") + e);
        return false;
      }
    }
    if (!closed) {
      problems.atLine(file, line.number, "text without its closing quote");
      return false;
    }
    line.tokens.push_back(std::move(token));
  }
}

bool readSource(const std::string& file, std::string_view text, std::vector<SourceLine>& lines, Problems& problems) {
  lines.clear();
  bool ok = true;
  for (SourceLine& line : splitLines(text)) {
    const auto first = line.raw.find_first_not_of(" \t");
    if (first == std::string::npos || line.raw[first] == '#') continue;
    if (!tokenize(file, line, problems)) {
      ok = false;
      continue;
    }
    lines.push_back(std::move(line));
  }
  return ok;
}

bool startsAs(const std::string& file, const std::vector<SourceLine>& lines, std::string_view kind,
              std::string_view description, Problems& problems) {
  if (!lines.empty() && lines[0].tokens.size() == 1 && lines[0].tokens[0].text == kind) return true;
  problems.atLine(file, lines.empty() ? 1 : lines[0].number,
                  std::string(description) + " starts with the line " + std::string(kind));
  return false;
}

std::string quoteText(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20 || u == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", u);
      out += escape;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

bool parseNumber(std::string_view token, long min, long max, long& value) {
  if (token.empty()) return false;
  if (token.front() == '+') token.remove_prefix(1);
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc{} && end == token.data() + token.size() && value >= min && value <= max;
}

bool parseReal(std::string_view token, double& value) {
  if (token.empty()) return false;
  const std::string text(token);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

bool splitKey(std::string_view token, std::string_view& key, std::string_view& value) {
  const auto at = token.find('=');
  if (at == std::string_view::npos) return false;
  key = token.substr(0, at);
  value = token.substr(at + 1);
  return true;
}

bool toFileText(std::string_view utf8, std::string& cp866) {
  bool allMapped = true;
  cp866 = text::toCp866(utf8, &allMapped);
  return allMapped;
}

std::string characterOutsideCp866(std::string_view utf8) {
  const std::u8string_view text(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = text::decodeUtf8(text, at);
    if (text::cp866FromUnicode(c) >= 0) continue;
    if (c == 0xFFFD && utf8.substr(start, at - start) != "\xEF\xBF\xBD") return "bytes that are not UTF-8";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return "«" + std::string(utf8.substr(start, at - start)) + "» (" + code + ") is not in code page 866";
  }
  return "";
}

std::string toSourceText(std::string_view cp866) { return text::toUtf8(cp866); }

}  // namespace tevkit
