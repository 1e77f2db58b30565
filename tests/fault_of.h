// The message of the floating-point fault an action throws, or "no fault".
#pragma once

#include <string>

#include "numeric/fault.h"

namespace tarvelo {

template <typename F>
std::string FaultOf(F&& f) {
  try {
    f();
  } catch (const EFloatFault& e) {
    return e.what();
  }
  return "no fault";
}

}  // namespace tarvelo
