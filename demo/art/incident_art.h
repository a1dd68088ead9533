#pragma once
// What the demo draws for each incident: the places and scales of its track panes and the
// aircraft of its text page.

#include <vector>

#include "panes.h"
#include "pictures.h"

namespace demo {

struct IncidentArt {
  const char* name;  // the incident's folder of pictures
  Site site;
  Profile profile;
  AircraftFacts facts;
};

std::vector<IncidentArt> incidentArt();

}  // namespace demo
