// Speed of the exact steps a press shows: the whole Steps text in exact numbers after a press, for field
// texts of a few, 200 and 9000 digits (a drag step with the Steps shown pays this at every step), and
// the factoring that frees a root of its square factors.
#include <benchmark/benchmark.h>

#include <string>

#include "control_panel/exact_steps.h"
#include "control_panel/fields.h"
#include "control_panel/panel_logic.h"
#include "control_panel/steps_text.h"
#include "draw2d/draw2d.h"
#include "exact/square_factors.h"

namespace tarvelo {
namespace {

// A text of `digits` significant digits near the whole number `value`: "-3." and a pattern of the nine
// digits other than 0 after it.
std::string LongText(const std::string& value, int digits) {
  std::string text = value + ".";
  const int whole = static_cast<int>(value.size()) - (value[0] == '-' ? 1 : 0);
  for (int i = whole; i < digits; ++i) text += static_cast<char>('1' + (i * 7) % 9);
  return text;
}

// The exact steps of a press and their text, the fields' texts of `state.range(0)` significant digits (0:
// the defaults; 15: as long as a text is read exactly, "-3.14285714285714").
void BM_ExactStepsText(benchmark::State& state) {
  TDraw2D draw;
  draw.SetDrawSize(500, 500);
  TPanelHost host;
  TPanelLogic panel(draw, host);
  const int digits = static_cast<int>(state.range(0));
  if (digits > 0) {
    for (const TField f : {TField::A1, TField::A2, TField::B1, TField::B2, TField::C1, TField::C2, TField::P1,
                           TField::P2, TField::Q1, TField::Q2})
      panel.Text(f) = LongText(panel.Text(f), digits);
  }
  TTexts texts;
  for (const TFieldInfo& info : Fields())
    texts[static_cast<std::size_t>(info.field)] = panel.Text(info.field);
  panel.Triangle();
  for (auto _ : state) {
    const std::optional<TExactSteps> exact = ExactSteps(texts);
    benchmark::DoNotOptimize(
        StepsText(draw, panel, std::nullopt, TNumbers::Exact, exact ? &*exact : nullptr));
  }
}
BENCHMARK(BM_ExactStepsText)
    ->Arg(0)
    ->Arg(15)
    ->Arg(200)
    ->Arg(9000)
    ->ArgNames({"digits"})
    ->Unit(benchmark::kMicrosecond);

// The factors of a number of 30 digits: a prime (Miller-Rabin alone), 10^30 - 1 (small factors and one
// of seven digits), the square of a prime of 15 digits, and a product of two primes of 15 digits, which
// the search gives up on at its bound of steps: the longest it takes.
void BM_PrimeFactors(benchmark::State& state) {
  const char* const numbers[4] = {"100000000000000000000000000319", "999999999999999999999999999999",
                                  "10000000000006200000000000961", "90000000000029800000000000589"};
  TBigNatural n;
  for (const char* c = numbers[state.range(0)]; *c != 0; ++c) {
    n *= 10;
    n += TBigNatural(static_cast<std::uint64_t>(*c - '0'));
  }
  for (auto _ : state) benchmark::DoNotOptimize(PrimeFactors(n));
}
BENCHMARK(BM_PrimeFactors)->DenseRange(0, 3)->ArgNames({"number"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvelo
