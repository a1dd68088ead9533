#pragma once
// The two title pictures of the common library: the first shown at start, the second revealed
// over it from the centre outwards.

#include "platform/pcx/codec.h"

namespace demo {

pcx::Image titlePicture();
pcx::Image revealedTitlePicture();

}  // namespace demo
