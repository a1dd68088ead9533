// tevkit render per frame, measured from outside on the demo's Tu-154B (about 450 frames):
// the whole run of the built tool (the replay, its PNG frames and the GIF) divided by its
// frames, beside Pillow writing the same frames as PNG files in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLabel = "tevkit render, per frame, the demo's Tu-154B";

const fs::path& workFolder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / ("tev-bench-render-" + std::to_string(getpid()));
    fs::create_directories(path);
    std::atexit([] { fs::remove_all(workFolder()); });
    return path;
  }();
  return folder;
}

// Runs the command through the shell; its standard output, or nothing when it fails.
bool run(const std::string& command, std::string* output) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  output->clear();
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output->append(buffer, n);
  return pclose(pipe) == 0;
}

// A fresh folder each time, as a first render writes into.
fs::path freshFolder(const char* name) {
  const fs::path folder = workFolder() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void BM_TevkitRender(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path frames = freshFolder("frames");
    const std::string command = std::string(TEVKIT) + " render " DEMO_DATA "/154_01.df '" + frames.string() + "'";
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = run(command, &output);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    int count = 0;
    if (!ok || std::sscanf(output.c_str() + output.rfind('\n', output.size() - 2) + 1, "%d frames", &count) != 1 ||
        count == 0) {
      state.SkipWithError("tevkit render failed");
      return;
    }
    state.SetIterationTime(took.count() / count);
  }
  state.SetLabel(kLabel);
}
BENCHMARK(BM_TevkitRender)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Debian's Python, where python3-pil installs Pillow.
void BM_PillowWritingTheFrames(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path out = freshFolder("pillow");
    std::string output;
    if (!run("/usr/bin/python3 " PILLOW_FRAMES " '" + (workFolder() / "frames").string() + "' '" + out.string() + "'",
             &output)) {
      state.SkipWithError("Pillow failed (python3-pil, and a render before)");
      return;
    }
    state.SetIterationTime(std::stod(output));
  }
  state.SetLabel(kLabel);
}
BENCHMARK(BM_PillowWritingTheFrames)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
