#include "pictures.h"

#include <cmath>

#include "common/canvas.h"
#include "digits.h"
#include "platform/text/cp866.h"

namespace demo {
namespace {

using tevkit::Canvas;

void aircraftSilhouette(Canvas& c, int x, int y, int size, int colour) {
  // Fuselage, swept wings and tail of a jet seen from above, nose to the right.
  c.fill(x - size, y - size / 10, x + size, y + size / 10, colour);
  for (int d = 0; d <= size * 3 / 4; ++d) {
    c.line(x + size / 6 - d / 3, y - d, x + size / 6 + size / 5 - d / 3, y - d, colour);
    c.line(x + size / 6 - d / 3, y + d, x + size / 6 + size / 5 - d / 3, y + d, colour);
  }
  for (int d = 0; d <= size / 3; ++d) {
    c.line(x - size + d / 3, y - d, x - size + size / 8 + d / 3, y - d, colour);
    c.line(x - size + d / 3, y + d, x - size + size / 8 + d / 3, y + d, colour);
  }
  c.disc(x + size, y, size / 10, colour);
}

void centred(Canvas& c, int y, std::string_view text, int colour, int scale, bool tall) {
  const int x = (c.width() - 8 * scale * static_cast<int>(text.size())) / 2;
  if (tall)
    c.tallText(x, y, text, colour, scale);
  else
    c.text(x, y, text, colour, scale);
}

}  // namespace

pcx::Image titlePicture() {
  Canvas c(640, 350, 1);
  for (int y = 0; y < 350; ++y)
    if (y > 230) c.line(0, y, 639, y, y > 290 ? 2 : 3);
  for (int i = 0; i < 40; ++i) c.point((i * 97) % 640, (i * 53) % 200, 15);  // stars of an early morning
  aircraftSilhouette(c, 320, 150, 90, 7);
  centred(c, 24, text::cp866(u8"РАЗБОР ЛЕТНЫХ ПРОИСШЕСТВИЙ").view(), 14, 2, true);
  centred(c, 62, text::cp866(u8"учебный тренажёр для инструкторов и экипажей").view(), 15, 1, true);
  centred(c, 318, text::cp866(u8"демонстрационный набор данных").view(), 0, 1, true);
  return c.image();
}

pcx::Image revealedTitlePicture() {
  Canvas c(640, 350, 0);
  // A runway at night in perspective, its approach lights running to the horizon.
  for (int y = 160; y < 350; ++y) {
    const int half = (y - 150) * 2;
    c.line(320 - half, y, 320 + half, y, 8);
    if ((y / 12) % 2 == 0) c.line(318, y, 322, y, 15);
    c.point(320 - half, y, 14);
    c.point(320 + half, y, 14);
  }
  for (int i = 0; i < 9; ++i) c.disc(320, 150 - 8 * i, 1, 12);
  centred(c, 40, text::cp866(u8"БЕЗОПАСНОСТЬ ПОЛЁТОВ").view(), 11, 2, true);
  centred(c, 80, text::cp866(u8"каждое происшествие - урок").view(), 15, 1, true);
  return c.image();
}

pcx::Image windPicture(int direction, int speed) {
  Canvas c(80, 40, 1);
  c.frame(0, 0, 79, 39, 15);
  c.text(4, 4, text::cp866(u8"ВЕТЕР").view(), 15);
  const double a = (90 - direction) * 3.14159265 / 180;  // from the direction it blows from
  const int cx = 60, cy = 20;
  const int x1 = cx + static_cast<int>(12 * std::cos(a)), y1 = cy - static_cast<int>(12 * std::sin(a));
  c.line(x1, y1, 2 * cx - x1, 2 * cy - y1, 14);
  c.disc(2 * cx - x1, 2 * cy - y1, 2, 14);
  c.text(4, 16, std::to_string(direction), 15);
  c.text(4, 28, std::to_string(speed) + text::cp866(u8" м/с").c_str(), 15);
  return c.image();
}

pcx::Image warningPanel(const std::string& lit) {
  Canvas c(200, 100, 8);
  c.frame(0, 0, 199, 99, 15);
  c.frame(2, 2, 197, 97, 7);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) c.fill(12 + 46 * column, 12 + 20 * row, 48 + 46 * column, 26 + 20 * row, 6);
  c.fill(12, 12, 186, 26, 12);
  c.text((200 - 8 * static_cast<int>(lit.size())) / 2, 16, lit, 15);
  c.text(12, 80, text::cp866(u8"Нажмите клавишу").view(), 14);
  return c.image();
}

pcx::Image oilGauge() {
  Canvas c(200, 100, 8);
  c.frame(0, 0, 199, 99, 15);
  c.disc(60, 55, 36, 0);
  c.circle(60, 55, 36, 7);
  for (int i = 0; i <= 8; ++i) {
    const double a = (225 - i * 33.75) * 3.14159265 / 180;
    c.line(60 + static_cast<int>(30 * std::cos(a)), 55 - static_cast<int>(30 * std::sin(a)),
           60 + static_cast<int>(35 * std::cos(a)), 55 - static_cast<int>(35 * std::sin(a)), 15);
  }
  c.line(60, 55, 60 - 22, 55 + 22, 12);  // the needle near zero
  c.text(110, 30, text::cp866(u8"ДАВЛЕНИЕ").view(), 15);
  c.text(110, 42, text::cp866(u8"МАСЛА").view(), 15);
  c.text(110, 60, text::cp866(u8"0.5 кг/см").view(), 12);
  c.text(12, 86, text::cp866(u8"Нажмите клавишу").view(), 14);
  return c.image();
}

pcx::Image aircraftScheme(const std::string& type, bool helicopter) {
  Canvas c(624, 300, 7);
  c.frame(4, 4, 619, 295, 0);
  if (helicopter) {
    c.fill(200, 140, 420, 165, 8);
    c.fill(420, 148, 540, 156, 8);
    c.circle(300, 152, 110, 1);
    c.line(190, 152, 410, 152, 1);
    c.line(300, 42, 300, 262, 1);
    c.circle(540, 152, 18, 1);
  } else {
    aircraftSilhouette(c, 312, 150, 200, 8);
  }
  c.tallText(20, 16, type, 4, 2);
  c.text(20, 270, text::cp866(u8"Схема воздушного судна (вид сверху)").view(), 0);
  return c.image();
}

pcx::Image landingGearPicture() {
  Canvas c(160, 80, 15);
  c.frame(0, 0, 159, 79, 0);
  c.fill(20, 20, 140, 30, 8);
  c.line(60, 30, 50, 60, 0);
  c.line(100, 30, 110, 60, 0);
  c.disc(50, 64, 8, 0);
  c.disc(110, 64, 8, 0);
  c.text(24, 6, text::cp866(u8"Шасси").view(), 4);
  drawSmallNumber(c, 50, 75, 1, 4);
  drawSmallNumber(c, 110, 75, 2, 4);
  return c.image();
}

}  // namespace demo
