#pragma once
// Video memory of the EGA adapter in its 640 x 350 16-colour mode: two pages of palette
// indices, one byte a pixel. Page 0 is what the host shows.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace machine {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kPageCount = 2;

struct Rgb {
  std::uint8_t r, g, b;
};

// The adapter's default palette, which neither program changes.
inline constexpr std::array<Rgb, 16> kEgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

enum class VideoMode : std::uint8_t { Text = 0, Graphics = 1 };

// How the graphics controller combines a written colour with video memory (register 3, bits 3-4).
enum class WriteFunction : std::uint8_t { Replace = 0, And = 1, Or = 2, Xor = 3 };

using Page = std::uint8_t[kScreenHeight][kScreenWidth];

// The text screen of the PC before graphics mode is set: 80 x 25 code page 866 characters,
// shown light grey on black, and where the next character goes.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
struct TextScreen {
  std::uint8_t cells[kTextRows][kTextColumns];
  std::uint8_t row, column;
};

// Plain data, so that it can live in memory shared with a child program.
struct VideoState {
  Page pages[kPageCount];
  TextScreen text;
  VideoMode mode;
  std::uint8_t graphicsControllerIndex;
  std::uint8_t graphicsControllerRegisters[9];
  // Moves on whenever page 0 may have been written, so that the host shows it again only
  // then. One program draws at a time; its parent or child only reads it.
  std::atomic<std::uint32_t> shownPageWrites;
};

class Video {
 public:
  explicit Video(VideoState& state) : state_(state) {}

  VideoMode mode() const { return state_.mode; }
  // A BIOS mode set: both pages cleared, graphics controller back to its defaults.
  void setMode(VideoMode mode);
  // A BIOS mode set with bit 7 of the mode number set: video memory keeps its pixels.
  void setModeKeepingMemory(VideoMode mode);

  // The page to write: every writer reaches video memory through here, so that a write to
  // page 0 is noticed. Readers take the const page.
  Page& page(int index) {
    if ((index & 1) == 0) noteShownPageWritten();
    return state_.pages[index & 1];
  }
  const Page& page(int index) const { return state_.pages[index & 1]; }
  // Text as DOS writes it to the screen: a line feed starts the next line (a C program's text
  // mode puts the carriage return before it), a carriage return goes to the start of the
  // line, a backspace one back; the last column wraps and the last line scrolls up.
  void writeText(std::string_view cp866);
  const TextScreen& text() const { return state_.text; }
  std::uint32_t shownPageWrites() const { return state_.shownPageWrites.load(std::memory_order_relaxed); }

  static bool onScreen(long long x, long long y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

  // The one rule by which a written colour meets video memory: combined with the pixel by
  // the given function; video memory only ever holds palette indices, and off-screen
  // pixels are ignored. Each drawing layer chooses the function.
  static void combine(std::uint8_t& pixel, std::uint8_t colour, WriteFunction function) {
    colour &= 0x0F;
    switch (function) {
      case WriteFunction::Replace:
        pixel = colour;
        break;
      case WriteFunction::And:
        pixel &= colour;
        break;
      case WriteFunction::Or:
        pixel |= colour;
        break;
      case WriteFunction::Xor:
        pixel ^= colour;
        break;
    }
  }
  void writePixel(int pageIndex, long long x, long long y, std::uint8_t colour, WriteFunction function) {
    if (onScreen(x, y)) combine(page(pageIndex)[y][x], colour, function);
  }
  // A block of pixels by the same rule, for block copies: `height` rows of `width` colours,
  // colours[r * width + i] going to (x + i, y + r); the part off the screen is ignored.
  void writeBlock(int pageIndex, long long x, long long y, const std::uint8_t* colours, long long width,
                  long long height, WriteFunction function) {
    const long long first = std::max(x, 0LL), last = std::min(x + width, 0LL + kScreenWidth);
    const long long top = std::max(y, 0LL), bottom = std::min(y + height, 0LL + kScreenHeight);
    if (first >= last || top >= bottom) return;
    Page& pixels = page(pageIndex);
    // One loop per function, so that each runs without a decision per pixel.
    auto run = [&](WriteFunction f) {
      for (long long row = top; row < bottom; ++row) {
        const std::uint8_t* from = colours + (row - y) * width + (first - x);
        std::uint8_t* to = pixels[row] + first;
        for (long long i = 0; i < last - first; ++i) combine(to[i], from[i], f);
      }
    };
    switch (function) {
      case WriteFunction::Replace:
        run(WriteFunction::Replace);
        break;
      case WriteFunction::And:
        run(WriteFunction::And);
        break;
      case WriteFunction::Or:
        run(WriteFunction::Or);
        break;
      case WriteFunction::Xor:
        run(WriteFunction::Xor);
        break;
    }
  }
  // A pixel written as the graphics controller combines it: by the function of register 3.
  void writePixel(int pageIndex, long long x, long long y, std::uint8_t colour) {
    writePixel(pageIndex, x, y, colour, writeFunction());
  }

  std::uint8_t graphicsControllerIndex() const { return state_.graphicsControllerIndex; }
  void setGraphicsControllerIndex(std::uint8_t index) { state_.graphicsControllerIndex = index; }
  std::uint8_t graphicsControllerRegister(std::uint8_t index) const;
  void setGraphicsControllerRegister(std::uint8_t index, std::uint8_t value);
  WriteFunction writeFunction() const;

 private:
  void noteShownPageWritten() { state_.shownPageWrites.store(shownPageWrites() + 1, std::memory_order_relaxed); }

  VideoState& state_;
};

}  // namespace machine
