#pragma once
// The instructor's chart of an incident: its instrument values over its records, and where
// its messages come.

#include "formats/incident.h"
#include "platform/pcx/codec.h"

namespace tevkit {

inline constexpr int kPlotWidth = 1280;
inline constexpr int kPlotHeight = 700;

pcx::Image plotIncident(const incident::Incident& incident);

}  // namespace tevkit
