/*
 * Raises an EFloatFault of the given kind; control never returns.
 */
#include "numeric/checked.h"

namespace tarvelo {

void ThrowFault(EFloatFault::Kind kind) {
  throw EFloatFault(kind);
}

}  // namespace tarvelo
