// How the steps write their numbers and matrices, as plain text or as LaTeX: the writer of the chosen
// kind of numbers, the matrices' layout and LaTeX's escapes. Shared by the steps of every transformation.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "control_panel/exact_steps.h"
#include "control_panel/steps_text.h"
#include "exact/shortest.h"
#include "geometry/geometry.h"
#include "language/messages.h"

namespace tarvelo {

// Translated where they are written.
inline constexpr const char* kStepsNote = N_("Row vectors: v\u2032 = v \u00b7 M, so the left factor acts first.");
inline constexpr const char* kStepsRoundedNote = N_("\u2248: a number of more than 30 digits, rounded.");

inline double Degrees(double radians) {
  return radians * (180 / std::numbers::pi);
}

using TCells = std::array<std::array<std::string, 3>, 3>;

// A number as LaTeX: an exponent as a power of ten; a decimal comma, where the language writes one, as
// "{,}", which math mode spaces as a decimal separator.
std::string LatexNumber(std::string text);
// Whether 4 significant digits hold v exactly.
bool RoundsExactly(double v);

// The numbers of the steps in the kind chosen, as text (in the language's numbers) or as LaTeX. Exact numbers only where the exact
// steps are known; without them the numbers are as computed.
class TWriter {
 public:
  TWriter(TNumbers numbers, const TExactSteps* exact, bool latex)
      : TWriter(numbers, exact != nullptr, latex, exact ? &exact->n : nullptr) {}
  TWriter(TNumbers numbers, bool exactKnown, bool latex, const TBigNatural* n = nullptr)
      : numbers_(exactKnown || numbers != TNumbers::Exact ? numbers : TNumbers::AsComputed), n_(n), latex_(latex) {}

  bool Exact() const { return numbers_ == TNumbers::Exact; }
  bool Latex() const { return latex_; }
  bool RoundedAny() const { return roundedAny_; }

  std::string Computed(double v) const {
    const std::string text = numbers_ == TNumbers::Rounded ? RoundedText(v) : ShortestText(v);
    return latex_ ? LatexNumber(text) : LocalNumber(text);
  }
  // " = v", or " ≈ v" where the rounding changed it.
  std::string ComputedIs(double v) const {
    return (numbers_ == TNumbers::Rounded && !RoundsExactly(v) ? Approximately() : std::string(" = ")) + Computed(v);
  }
  // A row of Doubles: rounded, those far below the row's largest are 0.
  std::array<std::string, 3> Row(const std::array<double, 3>& v) const {
    double largest = 0;
    for (double x : v) largest = std::max(largest, std::fabs(x));
    std::array<std::string, 3> out;
    for (int j = 0; j < 3; ++j) {
      const bool negligible = numbers_ == TNumbers::Rounded && std::fabs(v[j]) < 1e-12 * largest;
      out[j] = negligible ? "0" : Computed(v[j]);
    }
    return out;
  }
  TCells Cells(const TMatrix3& m) const {
    double largest = 0;
    for (const auto& row : m.m)
      for (double x : row) largest = std::max(largest, std::fabs(x));
    TCells cells;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double x = m.m[i][j];
        cells[i][j] = numbers_ == TNumbers::Rounded && std::fabs(x) < 1e-12 * largest ? "0" : Computed(x);
      }
    return cells;
  }
  // A surd of the root n, or of the writer's own.
  std::string Surd(const TSurd& s) { return Surd(s, *n_); }
  std::string Surd(const TSurd& s, const TBigNatural& n) {
    if (ShownExactly(s, n)) return latex_ ? SurdLatex(s, n) : SurdText(s, n);
    roundedAny_ = true;
    const std::string rounded = RoundedText(SurdValue(s, n));
    return latex_ ? "\\approx " + LatexNumber(rounded) : "\u2248" + LocalNumber(rounded);
  }
  // " = s", or " ≈ v" for a rounded one: the sign once, in place of the equals.
  std::string SurdIs(const TSurd& s) { return SurdIs(s, *n_); }
  std::string SurdIs(const TSurd& s, const TBigNatural& n) {
    if (ShownExactly(s, n)) return " = " + Surd(s, n);
    roundedAny_ = true;
    const std::string rounded = RoundedText(SurdValue(s, n));
    return Approximately() + (latex_ ? LatexNumber(rounded) : LocalNumber(rounded));
  }
  TCells Cells(const std::array<std::array<TSurd, 3>, 3>& m) { return Cells(m, *n_); }
  TCells Cells(const std::array<std::array<TSurd, 3>, 3>& m, const TBigNatural& n) {
    TCells cells;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) cells[i][j] = Surd(m[i][j], n);
    return cells;
  }
  std::string Approximately() const { return latex_ ? " \\approx " : " \u2248 "; }

 private:
  TNumbers numbers_;
  const TBigNatural* n_;
  bool latex_;
  bool roundedAny_ = false;
};

// Plain text, one matrix row a line with the columns aligned.
std::string Matrix(const TCells& cells);
// amsmath's bmatrix.
std::string LatexMatrix(const TCells& cells);
// LaTeX's special characters in a report, which is the user's text quoted.
std::string LatexText(const std::string& text);

}  // namespace tarvelo
