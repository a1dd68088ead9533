/*
 * Paints the picture pixel by pixel as colour indexes and encodes it as PCX in memory, so no
 * picture file is read. The layers go down as plate, frame, path and aircraft, and a later one
 * overwrites an earlier one.
 */
#include "replay/list_picture.h"

#include <vector>

#include "platform/pcx/codec.h"

namespace replay {
namespace {

constexpr std::uint8_t kPlate = 3, kFrame = 1, kPath = 4, kAircraft = 1;

// An aircraft seen from above, flying right, over a dotted flight path.
constexpr const char* kAircraftRows[] = {
    "......##.........", ".......##........", "........##.......", "#........##......",
    "##.......###.....", "################.", "##.......###.....", "#........##......",
    "........##.......", ".......##........", "......##.........",
};
// The shape is 17 x 11, so it covers columns 146 to 162 and rows 1 to 11, just inside the frame
// rows 0 and 12. Its long middle row falls on kPathRow. Keep it inside the picture: set checks no
// bounds.
constexpr int kAircraftX = 146, kAircraftY = 1, kPathRow = 6, kPathEnd = 140;

pcx::Image drawPicture() {
  pcx::Image image{kListPictureWidth, kListPictureHeight,
                   std::vector<std::uint8_t>(kListPictureWidth * kListPictureHeight, kPlate)};
  auto set = [&](int x, int y, std::uint8_t colour) { image.pixels[y * kListPictureWidth + x] = colour; };
  for (int x = 0; x < kListPictureWidth; ++x) set(x, 0, kFrame), set(x, kListPictureHeight - 1, kFrame);
  for (int y = 0; y < kListPictureHeight; ++y) set(0, y, kFrame), set(kListPictureWidth - 1, y, kFrame);
  // Two pixels on, two off: 4, 5, 8, 9 and so on to 140, 141.
  for (int x = 4; x <= kPathEnd; x += 4) set(x, kPathRow, kPath), set(x + 1, kPathRow, kPath);
  for (int row = 0; row < static_cast<int>(std::size(kAircraftRows)); ++row)
    for (int column = 0; kAircraftRows[row][column] != '\0'; ++column)
      if (kAircraftRows[row][column] == '#') set(kAircraftX + column, kAircraftY + row, kAircraft);
  return image;
}

}  // namespace

std::span<const std::uint8_t> listPicture() {
  // Static because the returned span points into this vector.
  static const std::vector<std::uint8_t> bytes = pcx::encode(drawPicture());
  return bytes;
}

}  // namespace replay
