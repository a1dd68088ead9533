#pragma once
// Keys as the program reads them everywhere: one key through the BIOS keyboard service,
// then every key still waiting is read and dropped, so that keys typed ahead or held down
// do not pile up.

#include "platform/machine/keys.h"

namespace ui {

machine::KeyEntry readSingleKey();

}  // namespace ui
