#pragma once
// What the page in a browser gives the web host (web_host.js, on the page's Module.tevPage):
// its keyboard events, its canvas, its Web Audio output and a way to wait that lets the
// page run meanwhile.

#include <cstdint>

extern "C" {
// The next keyboard event the page took in: its code and key, NUL-ended, into the buffers of
// the given size. 0 when none is waiting, else 1, or 2 when Ctrl or Alt was held.
int tev_web_next_key(char* code, int codeSize, char* key, int keySize);
// Shows pixels of 32 bits (the bytes red, green, blue, alpha) on the canvas, rows of `width`.
void tev_web_present(const std::uint32_t* pixels, int width, int height);
// Shows page 0's pixels and keeps what the canvas then shows under the shot's name.
void tev_web_shot(const char* name, const std::uint32_t* pixels, int width, int height);
// Lets the page run for up to the given time (-1: no limit), or until a key comes: the
// program's stack is suspended meanwhile. 0 yields only to the page's other work.
void tev_web_sleep(int ms);
// The rate of the page's sound output; 0 when the page has none.
int tev_web_audio_rate();
// Plays the samples after those already given, at that rate.
void tev_web_play(const float* samples, int count);
// How much sound the page holds that has not been heard yet, in milliseconds.
double tev_web_audio_ahead_ms();
}

namespace host {

// The palette as the canvas takes pixels: red in the lowest byte.
inline std::uint32_t canvasPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | std::uint32_t{b} << 16 | std::uint32_t{g} << 8 | r;
}

}  // namespace host
