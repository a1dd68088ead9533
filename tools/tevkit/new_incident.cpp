/*
 * Builds the starter set of an incident in memory: six text sources and four PNG pictures,
 * returned as file names with their bytes. The texts are raw string patterns; format puts the
 * incident's name, clip directory and question numbers into four of them, while the library and
 * pages texts go out as they stand. The pictures are drawn on a Canvas and encoded by pngOf. The
 * pieces refer to one another through literal file names, sizes and values, so a change in one can
 * need a matching change in another.
 */
#include "new_incident.h"

#include "common/canvas.h"
#include "common/png_image.h"
#include "platform/text/cp866.h"

namespace tevkit {
namespace {

// The screen places of the template: two track panes on the right, three message windows
// on the left, as the demo incidents have them.
constexpr int kPane1Width = 387, kPane1Height = 195, kPane2Width = 387, kPane2Height = 95;

// Takes a std::string, so the plain patterns kLibrary and kPages convert on the way in, up to
// their terminating zero, which is not copied.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> pngOf(const Canvas& canvas) { return encodePng(canvas.image()); }

// The map of track pane 1: a runway from west to east with a grid of 1 km squares.
Canvas mapPicture() {
  Canvas c(kPane1Width, kPane1Height, 2);
  // Squares of 40 pixels: vertical lines at 0 to 360 and horizontal ones at 0 to 160, so the last
  // column and row are cut short by the pane's edge.
  for (int x = 0; x < kPane1Width; x += 40) c.line(x, 0, x, kPane1Height - 1, 10);
  for (int y = 0; y < kPane1Height; y += 40) c.line(0, y, kPane1Width - 1, y, 10);
  // The strip is centred on y = 150, the height at which the track of kIncident ends (x1=180
  // y1=150). Moving the strip means moving those track points too.
  c.fill(60, 146, 300, 154, 8);
  c.line(60, 150, 300, 150, 15);
  c.text(64, 160, text::cp866(u8"ВПП 09").view(), 15);
  return c;
}

// The profile of track pane 2: height over distance, the glide path drawn in.
Canvas profilePicture() {
  Canvas c(kPane2Width, kPane2Height, 1);
  for (int x = 0; x < kPane2Width; x += 40) c.line(x, 0, x, kPane2Height - 1, 9);
  // Counted up from the bottom edge (94, 74, 54, 34, 14), so a cut square falls at the top of the
  // pane.
  for (int y = kPane2Height - 1; y >= 0; y -= 20) c.line(0, y, kPane2Width - 1, y, 9);
  c.line(0, 89, kPane2Width - 1, 89, 6);
  // The x2/y2 points of kIncident are laid against this line. At x = 280 the line is at about y =
  // 42 and the track at 40, just above it; at x = 260 the line is at about 46 and the track at 48,
  // below it, in the frame that brings the message about the descent rate.
  c.line(60, 89, 380, 20, 14);
  return c;
}

// The picture page of the text data: the scheme of the incident.
Canvas schemePicture() {
  Canvas c(640, 300, 7);
  c.frame(20, 20, 619, 279, 0);
  c.text(40, 40, text::cp866(u8"Схема захода на посадку").view(), 0, 2);
  c.fill(100, 200, 540, 210, 8);
  c.line(100, 205, 540, 205, 15);
  // The approach line comes down from the right and meets the top left corner of the strip filled
  // above, at (100, 200).
  c.line(540, 80, 100, 200, 4);
  return c;
}

// The pane sizes here repeat kPane1Width to kPane2Height as plain numbers, so both places must
// change together. The panes fit the screen: the first ends at 248 + 387 = 635 across and 40 + 195
// = 235 down, above the second at 238, which ends at 333 of 350.
constexpr const char* kIncident =
    R"(# The example incident of docs/authoring.md: every kind of record once, and the data
# frames of a short approach. Sizes and places are pixels of the 640 x 350 screen.
incident
name "{NAME}"
title " Пример. Заход на посадку"
# Names of the recorded parameters (not shown), then the labels of the two clocks.
param 0 "Время"
param 1 "X"
param 2 "Y"
param 3 "Высота"
param 4 "Скорость"
param 5 "Vy"
param 14 "Время"
param 15 "От начала"
# x y width height: the track panes over v1.pcx and v2.pcx, the three message windows
pane1 248 40 387 195
pane2 248 238 387 95
message1 5 17 239 74
message2 5 93 239 72
message3 5 167 239 68
records
# 0: a caption in a filled block, 1: a framed box, 2: a picture of the library. Their
# words 5 to 8 move the instruments too, so the box and the caption show them oddly for a
# moment; the picture keeps ias, alt and drum.
caption x=552 y=48 color=15 cols=10 lines=1 block=1 fill=1 pattern=1 clock1=10:00:00 clock2=00:00:00 "ВПП 09"
box x=540 y=70 w=91 h=20 frame=1 fill=4 pattern=1 frameColor=15 frameKind=3 clock1=10:00:00 clock2=00:00:00
picture x=560 y=72 temp=0 ias=300 alt=500 drum=760 clock1=10:00:00 clock2=00:00:00 "mark.pcx"
# Data frames: track points (offsets in the panes), instruments, clocks, messages for the
# windows 1 (crew), 2 (controller) and 3 (a red one when it starts with ".")
frame x1=340 y1=60 x2=340 y2=20 vs=-3 ias=300 alt=500 drum=760 clock1=10:00:01 clock2=00:00:01 "Заходим на посадку." "" ""
frame x1=320 y1=76 x2=320 y2=26 vs=-3 ias=290 alt=460 drum=760 clock1=10:00:02 clock2=00:00:02
frame x1=300 y1=92 x2=300 y2=32 vs=-4 ias=280 alt=420 drum=760 clock1=10:00:03 clock2=00:00:03 "" "Посадку разрешаю." ""
frame x1=280 y1=108 x2=280 y2=40 vs=-4 ias=275 alt=370 drum=760 clock1=10:00:04 clock2=00:00:04
step vs=-4 ias=272 alt=350 drum=760
frame x1=260 y1=122 x2=260 y2=48 vs=-5 ias=270 alt=320 drum=760 clock1=10:00:05 clock2=00:00:05 "" "" "Опасная скорость снижения"
frame x1=240 y1=134 x2=240 y2=58 vs=-5 ias=265 alt=260 drum=760 clock1=10:00:06 clock2=00:00:06
frame x1=220 y1=142 x2=220 y2=70 vs=-4 ias=260 alt=200 drum=760 clock1=10:00:07 clock2=00:00:07 "" "" ".Опасная высота!"
frame x1=200 y1=148 x2=200 y2=80 vs=-2 ias=255 alt=120 drum=760 clock1=10:00:08 clock2=00:00:08 "Уходим на второй круг." "" ""
frame x1=180 y1=150 x2=180 y2=86 vs=0 ias=250 alt=60 drum=760 clock1=10:00:09 clock2=00:00:09 "" "" "Конец записи"
)";

// The PNG names on the right must match those that incidentTemplate gives its pictures, and
// mark.pcx is the name the picture record of kIncident asks for. This text skips format, so a
// placeholder added here would stay as written.
constexpr const char* kLibrary = R"(# The incident's image library: the pictures under the track panes, the text page's
# picture p02.pcx and the picture that record 2 shows. PNG pictures become 16-colour PCX.
library
v1.pcx   v1.png
v2.pcx   v2.png
p02.pcx  p02.png
mark.pcx mark.png
)";

constexpr const char* kPages = R"(@t0106
#04ПРИМЕР ЛЕТНОГО ПРОИСШЕСТВИЯ
#00
#01Место: аэродром, ВПП 09
#00
Опасное снижение на предпосадочной прямой, уход на второй круг.
#02Пострадавших нет.
@g02
)";

constexpr const char* kSounds = R"(# Clips of the incident's records: record number, clip file in {CLIPS}, rate word.
# Make a clip with: tevkit build clip sound.wav {CLIPS}/engine.raw --rate 1200
sounds
)";

// Has one placeholder per question and so must keep step with kTemplateQuestions: with a count of
// 3, {Q4} would be left in the text.
constexpr const char* kCases =
    R"(# The questions of the knowledge test for this incident, by their numbers in tevquiz.dat
cases
{Q1} {Q2} {Q3} {Q4}
)";

// The answers are taken from the frames of kIncident: 300 is the ias of the first frame, 60 the
// alt of the last. The order 1 3 2 follows the clocks: permission at 10:00:03, the go-around at
// 10:00:08, the red altitude message between them at 10:00:07. Changing those frames means
// changing the answers here.
constexpr const char* kQuestions =
    R"(# The questions of this incident's test, numbered where no question base in use has
# them. The question base tevquiz.dat is built from the sources of all questions, the
# demo's among them: tevkit build questions tevquiz.questions {NAME}.questions tevquiz.dat
questions

question {Q1} numeric
lineColor 1
rightValue 300
backColor 7
| С какой скоростью (км/ч) самолёт начал заход на посадку?

question {Q2} yesno
headLines 1
headColor 4
statementColor 0
expected 1 0
backColor 7
| Верно ли утверждение?
| Экипаж ушёл на второй круг?
| Посадка выполнена с первого захода?

question {Q3} blank
headLines 1
headColor 4
bodyLines 1
bodyColor 0
expected 60
blankPos 29,2
blankCount 1
labelCount 1
labelPos 0,2
labelColor 1
backColor 7
| Заполните пропуск целым числом:
|    Высота в конце записи, м: ___

question {Q4} order
headLines 1
headColor 4
itemCount 3
itemColor 0
order 1 3 2
itemLines 1 1 1
labelPos 0,2 0,3 0,4
labelColor 1
backColor 7
| Расположите события захода по порядку:
|    Разрешение на посадку
|    Уход на второй круг
|    Сигнал "Опасная высота!"
)";

// The text with {NAME}, {CLIPS} (the clip directory) and the question numbers {Q1} to {Q4}
// filled in.
std::string format(const char* pattern, const std::string& name, int firstQuestion) {
  std::string out = pattern;
  // The clip directory is at most seven characters of the name and an "s": "k32_01" gives
  // "k32_01s".
  std::vector<std::pair<std::string, std::string>> fields = {{"{NAME}", name}, {"{CLIPS}", name.substr(0, 7) + "s"}};
  // With firstQuestion 500, {Q1} becomes 500 and {Q4} becomes 503.
  for (int q = 0; q < kTemplateQuestions; ++q)
    fields.emplace_back("{Q" + std::to_string(q + 1) + "}", std::to_string(firstQuestion + q));
  // Replaces repeated keys too, as {CLIPS} in kSounds. The search restarts at the front after each
  // replacement, so it ends on the condition that no value contains its own key.
  for (const auto& [key, value] : fields)
    for (std::size_t at; (at = out.find(key)) != std::string::npos;) out.replace(at, key.size(), value);
  return out;
}

// Small enough to sit inside the box record of kIncident: shown at (560, 72), its 24 x 16 pixels
// end before x = 584 and y = 88, within the box from (540, 70) that is 91 wide and 20 high.
Canvas markPicture() {
  Canvas c(24, 16, 4);
  c.frame(0, 0, 23, 15, 15);
  c.text(4, 4, "!!", 14);
  return c;
}

}  // namespace

// The sources carry the incident's name, but the pictures have fixed names because kLibrary lists
// them so; two incidents therefore need separate folders.
std::vector<TemplateFile> incidentTemplate(const std::string& name, int firstQuestion) {
  return {
      {name + ".incident", bytesOf(format(kIncident, name, firstQuestion))},
      {name + ".library", bytesOf(kLibrary)},
      {name + ".pages", bytesOf(kPages)},
      {name + ".sounds", bytesOf(format(kSounds, name, firstQuestion))},
      {name + ".cases", bytesOf(format(kCases, name, firstQuestion))},
      {name + ".questions", bytesOf(format(kQuestions, name, firstQuestion))},
      {"v1.png", pngOf(mapPicture())},
      {"v2.png", pngOf(profilePicture())},
      {"p02.png", pngOf(schemePicture())},
      {"mark.png", pngOf(markPicture())},
  };
}

}  // namespace tevkit
