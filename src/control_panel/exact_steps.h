// The steps of the reflection in exact numbers, from the field texts rather than from the Doubles a
// press computes: for an axis through two typed points the reflection's matrix is rational (with
// P = (-3, 1), Q = (5, 8), cos 2 theta = 15/113), and cos theta and sin theta are a rational times one
// square root (8 sqrt(113) / 113).
//
// Bounded work: a text of more than kMaxExactDigits digits is never read into an exact number, only
// into a Double (in one pass over it), and every number that depends on it is a rounded one. From the
// shorter texts each number is worked out by a closed form of a few operations rather than through the
// chain of products, so that the longest number formed has a few times kMaxExactDigits digits.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "control_panel/history.h"
#include "exact/rational.h"

namespace tarvelo {

// r, or r * sqrt(n) for the n of its steps; or, rounded, only a Double near its value, for a number
// that depends on a text too long to be read exactly.
struct TSurd {
  TRational r;
  bool root = false;
  bool rounded = false;
  double value = 0;  // of a rounded one
};

struct TExactSteps {
  std::optional<TSurd> slope;  // dy / dx of the axis; none for a vertical one
  TBigNatural n;  // under every root: square-free where the root's number has at most kMaxExactDigits digits
  TSurd cos, sin;  // of theta
  std::array<std::array<std::array<TSurd, 3>, 3>, 5> factors;
  std::array<std::array<TSurd, 3>, 3> M;       // no roots
  std::array<std::array<TSurd, 2>, 3> images;  // A1, B1, C1; no roots
  // The vertices A, B, C after the first k factors, k = 0 .. 5: x and y.
  std::array<std::array<std::array<TSurd, 2>, 3>, 6> stages;
};

// Of the fields' texts a press read: nothing when a text it needs is not a number, a number is beyond
// the Doubles (a text such as 1e999 or 1e-99999), or P = Q.
std::optional<TExactSteps> ExactSteps(const TTexts& texts);

// The text of a surd: "15/113", "-4", "8\u221a113/113"; "" for r * sqrt(n) with n = 1 handled as r.
std::string SurdText(const TSurd& s, const TBigNatural& n);
// The same as LaTeX: "\frac{15}{113}", "\frac{8\sqrt{113}}{113}".
std::string SurdLatex(const TSurd& s, const TBigNatural& n);
// Its value as a Double.
double SurdValue(const TSurd& s, const TBigNatural& n);

// The most digits of a numerator or a denominator shown exactly; longer ones are shown rounded. A
// field's text is read exactly when its digits and its exponent together are no more.
constexpr std::size_t kMaxExactDigits = 30;
// Whether a surd is known exactly and short enough to be shown so.
bool ShownExactly(const TSurd& s, const TBigNatural& n);

}  // namespace tarvelo
