#pragma once
// Opening a picture of an image library for the toolkit's operations.

#include "platform/machine/dos.h"

namespace pcx {

// Opens the library and finds the picture; on success `file` stands at the picture's first
// byte and the caller closes it. Otherwise a toolkit result and nothing left open.
int openLibraryImage(const char* library, const char* image, dos::Handle& file);

}  // namespace pcx
