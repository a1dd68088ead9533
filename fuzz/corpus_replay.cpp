// A fuzz target's inputs run once each, as a regression test in the ordinary build: every
// file named, or found in a folder named, goes through the target in name order. An input
// that faults ends the run as it would end the fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// Read before the first run: a target may enter a data directory of its own.
bool readInputs(int count, char** names, std::vector<Input>& inputs) {
  std::vector<fs::path> files;
  for (int i = 0; i < count; ++i) {
    const fs::path named(names[i]);
    std::error_code error;
    if (fs::is_directory(named, error)) {
      for (const auto& entry : fs::directory_iterator(named, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (fs::is_regular_file(named, error)) {
      files.push_back(named);
    } else {
      std::fprintf(stderr, "no input at %s\n", names[i]);
      return false;
    }
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    Input input{file.string(), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "cannot read %s\n", input.name.c_str());
      return false;
    }
    inputs.push_back(std::move(input));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Input> inputs;
  if (!readInputs(argc - 1, argv + 1, inputs)) return 2;
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 2;
  }
  for (const auto& input : inputs) {
    std::fprintf(stderr, "%s\n", input.name.c_str());
    LLVMFuzzerTestOneInput(input.bytes.data(), input.bytes.size());
  }
  std::fprintf(stderr, "%zu inputs\n", inputs.size());
  return 0;
}
