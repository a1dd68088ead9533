/*
 * Finds files by name without regard to case and turns picture names into decoded images for the
 * checks. DataDirectory and SourceFolder scan their folder once, in the constructor, into maps
 * keyed by lower-case name, so files added later are not seen. Libraries builds on DataDirectory:
 * picture() goes through load(), which reads a library at its first use and keeps the outcome, and
 * then decodes the wanted member.
 */
#include <algorithm>
#include <cctype>

#include "check/checks.h"
#include "common/files.h"
#include "common/pictures.h"
#include "platform/imagelib/library.h"

namespace tevkit::check {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool insideScreen(int x, int y, int width, int height) {
  // The right and bottom edges are exclusive: a picture as wide as the screen fits at x = 0 and at
  // no other x. A width or height of 0 passes, so callers that need a real area test that
  // themselves.
  return x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight;
}

namespace {

bool leadsOutside(const std::filesystem::directory_entry& entry, const std::filesystem::path& root) {
  std::error_code error;
  if (!entry.is_symlink(error)) return false;
  const std::filesystem::path target = std::filesystem::canonical(entry.path(), error);
  if (error) return false;  // leads nowhere: not found anyway
  const std::filesystem::path relative = target.lexically_relative(std::filesystem::canonical(root, error));
  // A target in /a/other seen from root /a/data gives ../other, whose first part shows that it
  // leaves the root. A root that cannot be resolved counts as outside too.
  return error || relative.empty() || *relative.begin() == "..";
}

}  // namespace

DataDirectory::DataDirectory(const std::filesystem::path& path, const std::filesystem::path& root) : path_(path) {
  std::error_code error;
  // increment() clears an error left by the loop body, so only a failed scan step ends the loop; a
  // folder that cannot be opened leaves everything empty.
  for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (leadsOutside(*it, root.empty() ? path : root)) {
      leadingOutside_.push_back(name);
      continue;
    }
    byLowerName_.emplace(lower(name), it->path());
    if (it->is_regular_file(error)) files_.push_back(name);
  }
  std::sort(files_.begin(), files_.end());
  std::sort(leadingOutside_.begin(), leadingOutside_.end());
}

SourceFolder::SourceFolder(const std::filesystem::path& path) {
  constexpr int kDepth = 4;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    // Depth counts from 0, so files up to four folders down are found and deeper ones are not.
    if (it.depth() >= kDepth) it.disable_recursion_pending();
    if (it->is_regular_file(error)) byLowerName_.emplace(lower(it->path().filename().string()), it->path());
  }
}

std::optional<std::filesystem::path> SourceFolder::find(std::string_view name) const {
  const auto it = byLowerName_.find(lower(name));
  if (it == byLowerName_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::filesystem::path> DataDirectory::find(std::string_view name) const {
  const auto it = byLowerName_.find(lower(name));
  if (it == byLowerName_.end()) return std::nullopt;
  return it->second;
}

const Libraries::Loaded& Libraries::load(std::string_view libraryName) {
  const std::string key = lower(libraryName);
  // Failures are kept as well, so a missing or unreadable library is tried once. `unreadable`
  // stays empty when there is no such file, and picture() tells the two cases apart by that.
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  Loaded loaded;
  if (const auto path = directory_.find(libraryName)) {
    if (const auto bytes = readFile(*path, &loaded.unreadable)) {
      Problems ignored;  // the library's own check reports them
      library::readLibrary(key, *bytes, loaded.content, ignored);
      loaded.readable = true;
    }
  }
  return loaded_.emplace(key, std::move(loaded)).first->second;
}

PictureLookup Libraries::picture(std::string_view libraryName, std::string_view pictureName) {
  const Loaded& loaded = load(libraryName);
  if (!loaded.readable && !loaded.unreadable.empty())
    return {std::nullopt, "the library " + std::string(libraryName) + " cannot be read: " + loaded.unreadable};
  if (!loaded.readable) return {std::nullopt, "there is no library " + std::string(libraryName)};
  const auto key = imagelib::keyOf(pictureName);
  if (!key) return {std::nullopt, std::string(pictureName) + " is not an 8.3 picture name"};
  for (const auto& member : loaded.content.members) {
    if (!std::equal(key->begin(), key->end(), member.key.begin(), member.key.end())) continue;
    pcx::Image image;
    std::string why;
    if (!decodeScreenPicture(member.picture, image, &why))
      return {std::nullopt, std::string(pictureName) + " in " + std::string(libraryName) + ": " + why};
    return {std::move(image), ""};
  }
  return {std::nullopt, std::string(pictureName) + " is not in " + std::string(libraryName)};
}

}  // namespace tevkit::check
