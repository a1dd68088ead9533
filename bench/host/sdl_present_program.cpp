// The floor of a replay in a window: an SDL program that opens a window of the size tev's
// takes on the benchmark's display and shows a changed 640 x 350 picture in it, scaled by
// the renderer, so many times a second, until it is closed. With a sample rate it also plays
// a tone made at that rate, turned into the device's rate by libsamplerate's fastest sinc
// converter as tev turns its clips, queued 20 ms at a time ahead of a device of 1024 frames.
//   bench_sdl_present_program FRAMES_PER_SECOND [SAMPLES_PER_SECOND]
#include <SDL.h>
#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kPieceSeconds = 0.02;
constexpr double kLeadSeconds = 0.06;  // the sound queued ahead of the device at the start

// The tone, a piece at a time, at the device's rate.
class Tone {
 public:
  Tone(double rate, int outputRate)
      : rate_(rate), ratio_(outputRate / rate), converter_(src_new(SRC_SINC_FASTEST, 1, &error_)) {}
  ~Tone() { src_delete(converter_); }
  const std::vector<float>& nextPiece() {
    input_.resize(static_cast<std::size_t>(rate_ * kPieceSeconds));
    for (float& sample : input_) sample = 0.5f * static_cast<float>(std::sin(0.3 * static_cast<double>(made_++)));
    output_.resize(static_cast<std::size_t>(static_cast<double>(input_.size()) * ratio_) + 64);
    SRC_DATA data{};
    data.data_in = input_.data();
    data.input_frames = static_cast<long>(input_.size());
    data.data_out = output_.data();
    data.output_frames = static_cast<long>(output_.size());
    data.src_ratio = ratio_;
    if (!converter_ || src_process(converter_, &data) != 0) data.output_frames_gen = 0;
    output_.resize(static_cast<std::size_t>(data.output_frames_gen));
    return output_;
  }

 private:
  double rate_, ratio_;
  int error_ = 0;
  SRC_STATE* converter_;
  std::vector<float> input_, output_;
  std::uint64_t made_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const double rate = argc >= 2 ? std::atof(argv[1]) : 0;
  const double soundRate = argc >= 3 ? std::atof(argv[2]) : 0;
  if (rate <= 0 || SDL_Init(SDL_INIT_VIDEO | (soundRate > 0 ? SDL_INIT_AUDIO : 0)) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("sdl_present_program", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                        SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 350) : nullptr;
  if (!texture) return 1;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec obtained{};
  if (soundRate > 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) return 1;
    SDL_PauseAudioDevice(device, 0);
  }
  Tone tone(soundRate > 0 ? soundRate : 1, obtained.freq > 0 ? obtained.freq : 48000);
  std::puts("ready");
  std::fflush(stdout);
  std::vector<std::uint32_t> pixels(640 * 350);
  const std::uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
  const std::uint64_t start = SDL_GetPerformanceCounter();
  const auto at = [&](double seconds) {
    return start + static_cast<std::uint64_t>(std::max(seconds, 0.0) * static_cast<double>(ticksPerSecond));
  };
  std::uint64_t frame = 0, piece = 0;
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) return 0;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= at(static_cast<double>(frame) / rate)) {
      for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>((i / 7 + frame) * 0x010101u);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
      const SDL_Rect area{0, 0, 640, 480};
      SDL_RenderCopy(renderer, texture, nullptr, &area);
      SDL_RenderPresent(renderer);
      ++frame;
    }
    if (device && now >= at(static_cast<double>(piece) * kPieceSeconds - kLeadSeconds)) {
      const std::vector<float>& samples = tone.nextPiece();
      SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
      ++piece;
    }
    std::uint64_t next = at(static_cast<double>(frame) / rate);
    if (device) next = std::min(next, at(static_cast<double>(piece) * kPieceSeconds - kLeadSeconds));
    const std::uint64_t after = SDL_GetPerformanceCounter();
    // Whole milliseconds, rounded up: the loop never spins.
    if (next > after) SDL_Delay(static_cast<Uint32>((next - after) * 1000 / ticksPerSecond + 1));
  }
}
