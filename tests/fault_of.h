// The message of the fault or refusal an action throws, or "no fault".
#pragma once

#include <exception>
#include <string>

namespace tarvelo {

template <typename F>
std::string FaultOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no fault";
}

}  // namespace tarvelo
