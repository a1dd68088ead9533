#include "shell/exits.h"
#include "platform/machine/keyboard.h"  // down: allowed
