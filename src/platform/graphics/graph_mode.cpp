// Driver registration, entering and leaving graphics mode, and the results.

#include "platform/graphics/graphics.h"
#include "platform/graphics/layer_state.h"
#include "platform/machine/machine.h"

namespace graphics {

// The driver image carries nothing to run here; registering it is what makes EGA mode available.
const unsigned char egavgaDriver[] = "EGAVGA driver, registered from memory";

using detail::layer;

// Compares the address, not the contents, so a copy of the driver is refused. Success returns 3
// and leaves the stored result as it was.
int registerfarbgidriver(const void* driver) {
  if (driver != egavgaDriver) return layer().result = grInvalidDriver;
  layer().driverRegistered = true;
  return EGA;
}

namespace {

// Puts the settings back to their defaults but leaves driverRegistered alone, so a change of mode
// needs no new registration.
void enterGraphicsMode() {
  detail::video().setMode(machine::VideoMode::Graphics);
  layer().settings = {};
  layer().initialised = true;
  layer().result = grOk;
}

}  // namespace

// The first check that fails sets the result and returns before the video mode is touched. With
// DETECT both variables are overwritten, to 3 and 1, so whatever mode the caller passed then gets
// through the mode check.
void initgraph(int* driver, int* mode, const char*) {
  if (!layer().driverRegistered) {
    layer().result = grFileNotFound;
    return;
  }
  if (!driver || !mode || (*driver != DETECT && *driver != EGA)) {
    layer().result = grNotDetected;
    return;
  }
  if (*driver == DETECT) {
    *driver = EGA;
    *mode = EGAHI;
  }
  if (*mode != EGAHI) {
    layer().result = grInvalidMode;
    return;
  }
  enterGraphicsMode();
}

int graphresult() {
  const int result = layer().result;
  layer().result = grOk;
  return result;
}

int getgraphmode() {
  // The error is returned and also stored, so the next graphresult reports it too.
  if (!layer().initialised) {
    layer().result = grNoInitGraph;
    return grNoInitGraph;
  }
  return EGAHI;
}

void setgraphmode(int mode) {
  if (!layer().initialised)
    layer().result = grNoInitGraph;
  else if (mode != EGAHI)
    layer().result = grInvalidMode;
  else
    enterGraphicsMode();
}

// The registration survives, so initgraph can follow directly.
void closegraph() {
  if (!layer().initialised) return;
  detail::video().setModeKeepingMemory(machine::VideoMode::Text);
  layer().initialised = false;
}

}  // namespace graphics
