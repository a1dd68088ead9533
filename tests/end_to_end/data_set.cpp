/*
 * Snapshots a folder into a map from relative name to content, so that comparing two maps shows a
 * changed file and added() names new entries; the other helpers prepare the data and programs for
 * the runs.
 */
#include "data_set.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_directory.h"

namespace e2e {
namespace fs = std::filesystem;

std::map<std::string, std::string> entriesOf(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  // A folder that cannot be opened yields an empty map, and a failed step ends the walk with the
  // entries gathered so far.
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const std::string name = fs::relative(it->path(), folder).string();
    // Links are tested first because the other two checks follow them and would record the target
    // instead.
    if (it->is_symlink() || !(it->is_regular_file() || it->is_directory())) {
      entries[name] = "<other>";
    } else if (it->is_directory()) {
      entries[name] = "<dir>";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      entries[name] = bytes.str();
    }
  }
  return entries;
}

std::string added(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
  std::string names;
  // Names alone count: {a} against {a, b} gives "b\n", even if a's bytes changed.
  for (const auto& [name, bytes] : after)
    if (!before.contains(name)) names += name + "\n";
  return names;
}

bool copyDemoData(const fs::path& folder) {
  const fs::path data = support::buildDirectory() / "demo" / "data";
  if (!fs::exists(data / "tev.pdf")) return false;
  fs::copy(data, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return true;
}

std::optional<fs::path> installInto(const fs::path& stage) {
  const std::string command = "DESTDIR='" + stage.string() + "' '" CMAKE_COMMAND "' --install '" +
                              support::buildDirectory().string() + "' --prefix /opt/tev >/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  // DESTDIR goes before the prefix, so stage /s gives /s/opt/tev.
  return stage / "opt" / "tev";
}

}  // namespace e2e
