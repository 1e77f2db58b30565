#include "numeric/fault.h"

#include "language/messages.h"

namespace tarvelo {

EFloatFault::EFloatFault(Kind kind) : std::runtime_error(Message(kind)), kind_(kind) {}

const char* EFloatFault::Message(Kind kind) {
  // TRANSLATORS: the report of a press that ended in a floating-point fault, shown in a message box.
  switch (kind) {
    case Kind::InvalidOperation:
      return Tr("Invalid floating point operation");
    case Kind::DivisionByZero:
      return Tr("Floating point division by zero");
    case Kind::Overflow:
      return Tr("Floating point overflow");
  }
  return Tr("Invalid floating point operation");
}

}  // namespace tarvelo
