#include "numeric/fault.h"

namespace tarvelo {

EFloatFault::EFloatFault(Kind kind) : std::runtime_error(Message(kind)), kind_(kind) {}

const char* EFloatFault::Message(Kind kind) {
  switch (kind) {
    case Kind::InvalidOperation:
      return "Invalid floating point operation";
    case Kind::DivisionByZero:
      return "Floating point division by zero";
    case Kind::Overflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

}  // namespace tarvelo
