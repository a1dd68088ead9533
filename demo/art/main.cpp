// demo_art OUTDIR: draws the demo's pictures, the files that the library sources of demo/
// name.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/files.h"
#include "dial_faces.h"
#include "incident_art.h"
#include "pictures.h"
#include "platform/text/cp866.h"
#include "titles.h"

namespace {

namespace fs = std::filesystem;

bool save(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // A picture may be the first in its folder, so missing folders are made before the write. This
  // overload throws if it cannot make one; a failed write is reported and returned as false.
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
  // The && chain stops at the first picture that cannot be saved, and the later ones are then not
  // even drawn.
  bool ok = savePicture(out / "common/tit_01_r.pcx", demo::titlePicture()) &&
            savePicture(out / "common/tit_04_r.pcx", demo::revealedTitlePicture()) &&
            savePicture(out / "common/var.pcx", demo::variometerFace()) &&
            savePicture(out / "common/kus.pcx", demo::airspeedFace()) &&
            savePicture(out / "common/alt.pcx", demo::altimeterFace());
  // After a failure the loop still runs through the incidents, but ok is tested first, so nothing
  // more is drawn or written.
  for (const auto& incident : demo::incidentArt()) {
    const fs::path dir = out / incident.name;
    ok = ok && savePicture(dir / "v1.pcx", demo::mapPane(incident.site, 387, 195)) &&
         savePicture(dir / "v2.pcx", demo::profilePane(incident.profile, 387, 95)) &&
         savePicture(dir / "p02.pcx", demo::aircraftPage(incident.facts));
  }
  ok = ok && savePicture(out / "154_01/wind.pcx", demo::windPicture(90, 5)) &&
       savePicture(out / "154_01/fire.pcx", demo::warningPanel(text::toCp866("ПОЖАР ДВ.1"))) &&
       savePicture(out / "an2_01/oil.pcx", demo::oilGauge()) &&
       savePicture(out / "questions/gear.pcx", demo::landingGearPicture());
  // Pictures saved before a failure stay on disk, so exit code 1 can leave a partial set.
  return ok ? 0 : 1;
}
