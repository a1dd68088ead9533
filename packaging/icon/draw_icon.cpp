// Draws the programs' icon, an instrument dial with its needle over an aircraft seen from
// above, as PNG files of the sizes desktops ask for: draw_icon FOLDER SIZE...
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgba {
  float r, g, b, a;
};

constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kBezel = {0.20f, 0.22f, 0.25f, 1};
constexpr Rgba kFace = {0.05f, 0.07f, 0.10f, 1};
constexpr Rgba kMark = {0.95f, 0.95f, 0.95f, 1};
constexpr Rgba kNeedle = {1.00f, 0.33f, 0.33f, 1};
constexpr Rgba kAircraft = {1.00f, 0.85f, 0.30f, 1};
constexpr double kPi = 3.14159265358979323846;

// Distance from p to the segment a-b, in units of the icon (0 to 1).
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The colour at a point of the unit square, centre (0.5, 0.5).
Rgba colourAt(double x, double y) {
  const double r = std::hypot(x - 0.5, y - 0.5);
  if (r > 0.48) return kClear;
  if (r > 0.42) return kBezel;
  // The aircraft: fuselage, swept wing and tail, nose up the dial.
  const double fuselage = segmentDistance(x, y, 0.5, 0.30, 0.5, 0.70);
  const double wing =
      std::min(segmentDistance(x, y, 0.5, 0.47, 0.30, 0.56), segmentDistance(x, y, 0.5, 0.47, 0.70, 0.56));
  const double tail =
      std::min(segmentDistance(x, y, 0.5, 0.66, 0.42, 0.70), segmentDistance(x, y, 0.5, 0.66, 0.58, 0.70));
  if (fuselage < 0.03 || wing < 0.025 || tail < 0.02) return kAircraft;
  // The needle, from the centre towards one o'clock.
  const double angle = -kPi / 2 + 0.6;
  if (segmentDistance(x, y, 0.5, 0.5, 0.5 + 0.36 * std::cos(angle), 0.5 + 0.36 * std::sin(angle)) < 0.022)
    return kNeedle;
  // Twelve marks round the edge of the face, every third a long one.
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    const double inner = i % 3 == 0 ? 0.30 : 0.35;
    if (segmentDistance(x, y, 0.5 + inner * std::cos(a), 0.5 + inner * std::sin(a), 0.5 + 0.40 * std::cos(a),
                        0.5 + 0.40 * std::sin(a)) < 0.015)
      return kMark;
  }
  return kFace;
}

// Each pixel the average of 8 x 8 points inside it, so that small sizes stay smooth.
std::vector<png_byte> drawIcon(int size) {
  constexpr int kSamples = 8;
  std::vector<png_byte> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgba sum = kClear;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c = colourAt((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      png_byte* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
      const float alpha = sum.a / (kSamples * kSamples);
      const auto channel = [&](float premultiplied) {
        return static_cast<png_byte>(sum.a > 0 ? std::lround(255 * premultiplied / sum.a) : 0);
      };
      out[0] = channel(sum.r);
      out[1] = channel(sum.g);
      out[2] = channel(sum.b);
      out[3] = static_cast<png_byte>(std::lround(255 * alpha));
    }
  }
  return pixels;
}

bool writePng(const std::string& path, int size, const std::vector<png_byte>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: draw_icon FOLDER SIZE...\n", stderr);
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string path = std::string(argv[1]) + "/tev-" + argv[i] + ".png";
    if (size < 8 || size > 1024 || !writePng(path, size, drawIcon(size))) {
      std::fprintf(stderr, "draw_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
