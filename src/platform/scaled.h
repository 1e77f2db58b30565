// A picture made larger for a projector or for print: every pixel a k x k block, no pixel blended.
#pragma once

#include "platform/bitmap.h"

namespace tarvelo {

// k >= 1.
TBitmap Scaled(const TBitmap& picture, int k);

}  // namespace tarvelo
