// demo_art OUTDIR: draws the demo's pictures and synthesises its sounds, the files that the
// library and clip sources of demo/ name.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/files.h"
#include "dial_faces.h"
#include "panes.h"
#include "pictures.h"
#include "platform/text/cp866.h"
#include "sounds.h"
#include "titles.h"

namespace {

namespace fs = std::filesystem;

struct IncidentArt {
  const char* name;
  demo::Site site;
  demo::Profile profile;
  demo::AircraftFacts facts;
};

std::string cp866(const char* utf8) { return text::toCp866(utf8); }

bool save(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  if (tevkit::writeFile(path, bytes)) return true;
  std::fprintf(stderr, "demo_art: cannot write %s\n", path.c_str());
  return false;
}

bool savePicture(const fs::path& path, const pcx::Image& image) { return save(path, pcx::encode(image)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: demo_art OUTDIR\n", stderr);
    return 2;
  }
  const fs::path out = argv[1];
  // The places and scales of the incidents' tracks: maps of 100 m a pixel (the Mi-8's and the
  // An-2's closer), profiles whose final descents follow a 3 degree glide path.
  const IncidentArt incidents[] = {
      {"154_01",
       {{{{78, 150}, {126, 150}, {"09", "27"}}}, {}, {},
        {{{0, 62}, {90, 42}, {170, 78}, {260, 58}, {387, 88}}, {{300, 172}, {220, 166}, {150, 162}, {112, 160}},
         {{40, 84}, {250, 128}, {330, 40}, {160, 190}, {24, 184}}, {300, 178}, {0, 0}, false},
        100},
       {89, 600.0 / 47, 100, 200, 5000, {{0, 0}, {40, 0}, {80, 60}, {120, 20}, {170, 90}, {230, 40}, {280, 70}, {330, 10}, {352, 0}, {387, 0}},
        {{0, 24}, {358, 387}}, 369},
       {demo::Aircraft::Tu154, cp866("Ту-154Б"), cp866("Длина 48,0 м"), {cp866("Размах крыла 37,6 м, высота 11,4 м"), cp866("Двигатели: 3 x НК-8-2У, в хвостовой части"), cp866("Взлетная масса до 98 т, пассажиров до 164")}}},
      {"an2_01",
       {{{{78, 150}, {100, 150}, {"09", "27"}}}, {}, {{195, 71}, {206, 74}, {220, 58}, {209, 55}},
        {{{256, 112}, {300, 138}, {340, 130}, {387, 152}}, {{250, 182}, {180, 172}, {130, 160}, {100, 157}},
         {{130, 92}, {180, 122}, {60, 58}, {300, 48}, {240, 178}}, {262, 182}, {254, 106}, false},
        60},
       {89, 300.0 / 59, 24, 100, 2000, {{0, 0}, {20, 0}, {60, 20}, {110, 5}, {170, 30}, {230, 10}, {290, 25}, {340, 0}, {387, 0}},
        {{0, 26}}, 0},
       {demo::Aircraft::An2, cp866("Ан-2"), cp866("Длина 12,4 м"), {cp866("Биплан, размах верхнего крыла 18,2 м"), cp866("Двигатель: АШ-62ИР, 1000 л.с., винт АВ-2"), cp866("Взлетная масса до 5,5 т, пассажиров до 12")}}},
      {"mi8_01",
       {{}, {{{60, 120}, ""}, {{294, 120}, "7"}}, {},
        {{{0, 172}, {120, 152}, {200, 178}, {387, 160}}, {{22, 66}, {50, 104}, {60, 112}},
         {{120, 84}, {180, 64}, {320, 74}, {350, 164}, {150, 138}, {230, 96}}, {24, 60}, {200, 40}, false},
        60},
       {89, 200.0 / 63, 24, 50, 1000, {{0, 0}, {10, 0}, {40, 12}, {90, 5}, {150, 18}, {215, 8}, {232, 0}, {262, 0}, {300, 10}, {360, 4}, {374, 0}, {387, 0}},
        {{0, 6}, {378, 387}}, 0},
       {demo::Aircraft::Mi8, cp866("Ми-8"), cp866("Длина с вращающимися винтами 25,3 м"), {cp866("Диаметр несущего винта 21,3 м"), cp866("Двигатели: 2 x ТВ2-117А"), cp866("Взлетная масса до 12 т, пассажиров до 28")}}},
      {"a24_01",
       {{{{308, 92}, {324, 113}, {"15", "33"}}}, {}, {},
        {{{0, 150}, {120, 122}, {200, 142}, {262, 194}}, {{60, 46}, {180, 80}, {296, 100}},
         {{200, 40}, {250, 86}, {370, 150}, {120, 172}}, {60, 40}, {0, 0}, false},
        100},
       {89, 632.0 / 31, 36.6, 500, 2000, {{0, 350}, {60, 500}, {110, 420}, {170, 650}, {230, 600}, {272, 790}, {292, 866}, {387, 866}},
        {{326, 387}}, 334},
       {demo::Aircraft::An24, cp866("Ан-24"), cp866("Длина 23,5 м"), {cp866("Высокоплан, размах крыла 29,2 м"), cp866("Двигатели: 2 x АИ-24 с винтами АВ-72"), cp866("Взлетная масса до 21 т, пассажиров до 50")}}},
      {"y42_01",
       {{{{78, 150}, {134, 150}, {"09", "27"}}}, {}, {},
        {{{210, 0}, {196, 60}, {214, 120}, {206, 176}}, {{300, 150}, {200, 160}, {140, 158}},
         {{60, 44}, {140, 30}, {300, 50}, {350, 110}, {280, 100}}, {300, 144}, {0, 0}, true},
        100},
       {89, 5, 4.5, 100, 500, {}, {{0, 387}}, 0},
       {demo::Aircraft::Yak42, cp866("Як-42"), cp866("Длина 36,4 м"), {cp866("Размах крыла 34,9 м, высота 9,8 м"), cp866("Двигатели: 3 x Д-36, в хвостовой части"), cp866("Взлетная масса до 57 т, пассажиров до 120")}}},
  };
  bool ok = savePicture(out / "common/tit_01_r.pcx", demo::titlePicture()) &&
            savePicture(out / "common/tit_04_r.pcx", demo::revealedTitlePicture()) &&
            savePicture(out / "common/var.pcx", demo::variometerFace()) &&
            savePicture(out / "common/kus.pcx", demo::airspeedFace()) &&
            savePicture(out / "common/alt.pcx", demo::altimeterFace());
  for (const auto& incident : incidents) {
    const fs::path dir = out / incident.name;
    ok = ok && savePicture(dir / "v1.pcx", demo::mapPane(incident.site, 387, 195)) &&
         savePicture(dir / "v2.pcx", demo::profilePane(incident.profile, 387, 95)) &&
         savePicture(dir / "p02.pcx", demo::aircraftPage(incident.facts));
  }
  ok = ok && savePicture(out / "154_01/wind.pcx", demo::windPicture(90, 5)) &&
       savePicture(out / "154_01/fire.pcx", demo::warningPanel(text::toCp866("ПОЖАР ДВ.1"))) &&
       savePicture(out / "an2_01/oil.pcx", demo::oilGauge()) &&
       savePicture(out / "questions/gear.pcx", demo::landingGearPicture()) &&
       save(out / "sounds/engine.wav", demo::wavFile(demo::engineSound())) &&
       save(out / "sounds/horn.raw", demo::rawSamples(demo::hornSound())) &&
       save(out / "sounds/chime.wav", demo::wavFile(demo::chimeSound()));
  return ok ? 0 : 1;
}
