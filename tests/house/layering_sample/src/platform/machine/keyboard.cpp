#include "platform/machine/keyboard.h"
#include "shell/exits.h"  // up the order of areas: refused
