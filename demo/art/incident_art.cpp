/*
 * Builds a fixed table of five incidents and draws nothing itself. Each record carries the input
 * of three pictures: the site goes to mapPane, the profile to profilePane and the facts to
 * aircraftPage, and the name becomes the folder they are saved in. Coordinates are pixels of panes
 * 387 wide, the map 195 high and the profile 95, so a change of pane size in main needs new places
 * here. The table is built anew at each call and belongs to the caller.
 */
#include "incident_art.h"

#include "platform/text/cp866.h"

namespace demo {
namespace {

// The literals are UTF-8, where a Cyrillic letter takes two bytes. Code page 866 has one byte for
// each character, and aircraftPage relies on that when it centres the length text by counting 8
// pixels a byte.
std::string cp866(const char* utf8) { return text::toCp866(utf8); }

}  // namespace

// The places fit the incidents' tracks (pane pixels): maps of 100 m a pixel, the An-2's and
// the Mi-8's of 60 m; profiles to the tracks' altitude and distance scales, on which the
// final descents follow a 3 degree glide path.
std::vector<IncidentArt> incidentArt() {
  // Initializers must keep the order in which the structs declare their fields. A field left out
  // takes its default: without a touchdown there is no glide path. Map spots are (column, row),
  // but terrain corners are (column, metres) and must run from left to right, as the profile
  // searches them in that order. A runway's first number belongs to its threshold, the second to
  // its far end. A scale such as 600.0 / 47 puts 600 m 47 rows above row 89, at row 42; the
  // decimal point keeps the division from being cut to whole metres.
  return {
      {.name = "154_01",
       .site = {.runways = {{{78, 150}, {126, 150}, {"09", "27"}}},
                .features = {.river = {{0, 62}, {90, 42}, {170, 78}, {260, 58}, {387, 88}},
                             .road = {{300, 172}, {220, 166}, {150, 162}, {112, 160}},
                             .woods = {{40, 84}, {250, 128}, {330, 40}, {160, 190}, {24, 184}},
                             .town = {300, 178}},
                .metresPerPixel = 100},
       .profile = {.groundRow = 89, .metresPerRow = 600.0 / 47, .metresPerColumn = 100, .altitudeStep = 200,
                   .distanceStep = 5000,
                   .terrain = {{0, 0}, {40, 0}, {80, 60}, {120, 20}, {170, 90}, {230, 40}, {280, 70}, {330, 10},
                               {352, 0}, {387, 0}},
                   .runways = {{0, 24}, {358, 387}},
                   .touchdown = 369},
       .facts = {Aircraft::Tu154, cp866("Ту-154Б"), cp866("Длина 48,0 м"),
                 {cp866("Размах крыла 37,6 м, высота 11,4 м"), cp866("Двигатели: 3 x НК-8-2У, в хвостовой части"),
                  cp866("Взлетная масса до 98 т, пассажиров до 164")}}},
      {.name = "an2_01",
       .site = {.runways = {{{78, 150}, {100, 150}, {"09", "27"}}},
                .field = {{195, 71}, {206, 74}, {220, 58}, {209, 55}},
                .features = {.river = {{256, 112}, {300, 138}, {340, 130}, {387, 152}},
                             .road = {{250, 182}, {180, 172}, {130, 160}, {100, 157}},
                             .woods = {{130, 92}, {180, 122}, {60, 58}, {300, 48}, {240, 178}},
                             .town = {262, 182},
                             .lake = {254, 106}},
                .metresPerPixel = 60},
       .profile = {.groundRow = 89, .metresPerRow = 300.0 / 59, .metresPerColumn = 24, .altitudeStep = 100,
                   .distanceStep = 2000,
                   .terrain = {{0, 0}, {20, 0}, {60, 20}, {110, 5}, {170, 30}, {230, 10}, {290, 25}, {340, 0},
                               {387, 0}},
                   .runways = {{0, 26}}},
       .facts = {Aircraft::An2, cp866("Ан-2"), cp866("Длина 12,4 м"),
                 {cp866("Биплан, размах верхнего крыла 18,2 м"), cp866("Двигатель: АШ-62ИР, 1000 л.с., винт АВ-2"),
                  cp866("Взлетная масса до 5,5 т, пассажиров до 12")}}},
      {.name = "mi8_01",
       .site = {.pads = {{{60, 120}, ""}, {{294, 120}, "7"}},
                .features = {.river = {{0, 172}, {120, 152}, {200, 178}, {387, 160}},
                             .road = {{22, 66}, {50, 104}, {60, 112}},
                             .woods = {{120, 84}, {180, 64}, {320, 74}, {350, 164}, {150, 138}, {230, 96}},
                             .town = {24, 60},
                             .lake = {200, 40}},
                .metresPerPixel = 60},
       .profile = {.groundRow = 89, .metresPerRow = 200.0 / 63, .metresPerColumn = 24, .altitudeStep = 50,
                   .distanceStep = 1000,
                   .terrain = {{0, 0}, {10, 0}, {40, 12}, {90, 5}, {150, 18}, {215, 8}, {232, 0}, {262, 0},
                               {300, 10}, {360, 4}, {374, 0}, {387, 0}},
                   .runways = {{0, 6}, {378, 387}}},
       .facts = {Aircraft::Mi8, cp866("Ми-8"), cp866("Длина с вращающимися винтами 25,3 м"),
                 {cp866("Диаметр несущего винта 21,3 м"), cp866("Двигатели: 2 x ТВ2-117А"),
                  cp866("Взлетная масса до 12 т, пассажиров до 28")}}},
      // The Ан-24's track lands on a runway of 150 degrees on a plateau of 866 m.
      {.name = "a24_01",
       .site = {.runways = {{{308, 92}, {324, 113}, {"15", "33"}}},
                .features = {.river = {{0, 150}, {120, 122}, {200, 142}, {262, 194}},
                             .road = {{60, 46}, {180, 80}, {296, 100}},
                             .woods = {{200, 40}, {250, 86}, {370, 150}, {120, 172}},
                             .town = {60, 40}},
                .metresPerPixel = 100},
       .profile = {.groundRow = 89, .metresPerRow = 632.0 / 31, .metresPerColumn = 36.6, .altitudeStep = 500,
                   .distanceStep = 2000,
                   .terrain = {{0, 350}, {60, 500}, {110, 420}, {170, 650}, {230, 600}, {272, 790}, {292, 866},
                               {387, 866}},
                   .runways = {{326, 387}},
                   .touchdown = 334},
       .facts = {Aircraft::An24, cp866("Ан-24"), cp866("Длина 23,5 м"),
                 {cp866("Высокоплан, размах крыла 29,2 м"), cp866("Двигатели: 2 x АИ-24 с винтами АВ-72"),
                  cp866("Взлетная масса до 21 т, пассажиров до 50")}}},
      {.name = "y42_01",
       .site = {.runways = {{{78, 150}, {134, 150}, {"09", "27"}}},
                .features = {.river = {{210, 0}, {196, 60}, {214, 120}, {206, 176}},
                             .road = {{300, 150}, {200, 160}, {140, 158}},
                             .woods = {{60, 44}, {140, 30}, {300, 50}, {350, 110}, {280, 100}},
                             .town = {300, 144},
                             .sea = true},
                .metresPerPixel = 100},
       .profile = {.groundRow = 89, .metresPerRow = 5, .metresPerColumn = 4.5, .altitudeStep = 100,
                   .distanceStep = 500,
                   .runways = {{0, 387}}},
       .facts = {Aircraft::Yak42, cp866("Як-42"), cp866("Длина 36,4 м"),
                 {cp866("Размах крыла 34,9 м, высота 9,8 м"), cp866("Двигатели: 3 x Д-36, в хвостовой части"),
                  cp866("Взлетная масса до 57 т, пассажиров до 120")}}},
  };
}

}  // namespace demo
