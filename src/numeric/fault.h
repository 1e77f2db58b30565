// The two kinds of trouble an action can run into. Both are reported to the user the same way and end the
// action where they arise.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvelo {

// A floating-point fault, found by an explicit check where the arithmetic would go wrong.
class EFloatFault : public std::runtime_error {
 public:
  enum class Kind { InvalidOperation, DivisionByZero, Overflow };

  explicit EFloatFault(Kind kind);
  Kind kind() const { return kind_; }

  static const char* Message(Kind kind);

 private:
  Kind kind_;
};

// What the user typed or asked for cannot be used; the message says why in the user's terms.
class EInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tarvelo
