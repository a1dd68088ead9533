/*
 * Passes each call to the keyboard of the active machine, which is looked up every time, so no
 * reference to it is kept here.
 */
#include "platform/machine/bios.h"

#include "platform/machine/machine.h"

namespace bios {
namespace {

machine::Keyboard& keyboard() { return machine::active().keyboard(); }

}  // namespace

bool keyAvailable() { return keyboard().keyAvailable(); }

machine::KeyEntry readKey() { return keyboard().readKey(); }

machine::KeyEntry readSingleKey() { return keyboard().readSingleKey(); }

void discardWaiting() { keyboard().discardWaiting(); }

}  // namespace bios
