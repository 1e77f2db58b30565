// The shortest decimal text of a Double: the fewest significant digits that read back to the same
// Double, of two such the nearer (ties to the even digit), written as C++'s std::to_chars writes it.
#pragma once

#include <string>

namespace tarvelo {

// "2.088495575221239", "-5", "1e+30", "0.0001", "1e-05", "inf", "nan". A whole number written without an
// exponent shows its own digits: 99999999999999984, not 99999999999999980.
std::string ShortestText(double value);

}  // namespace tarvelo
