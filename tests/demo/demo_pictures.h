#pragma once
// Pictures and incidents of the built demo data set, as the tests read them back.

#include <string>

#include "formats/incident.h"
#include "platform/pcx/codec.h"

namespace demotest {

// A member of one of the set's image libraries; an empty picture when it is not there.
pcx::Image libraryPicture(const std::string& library, const std::string& name);
// An incident file of the set; no records when it cannot be read.
tevkit::incident::Incident incidentFile(const std::string& name);

}  // namespace demotest
