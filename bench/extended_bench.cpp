// The cost of one operation of the software extended type against the x87's, and of the correctly
// rounded functions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "exact/elementary.h"
#include "exact/powers.h"
#include "numeric/fixed_text.h"
#include "exact/soft_extended.h"
#include "exact/shortest.h"

namespace tarvelo {
namespace {

template <typename T>
std::vector<T> Operands() {
  std::mt19937_64 random(5);
  std::vector<T> out;
  for (int i = 0; i < 1024; ++i) out.push_back(T(std::uniform_real_distribution<double>(-1e6, 1e6)(random)));
  return out;
}

enum class TOp { Add, Multiply, Divide };

template <typename T, TOp op>
void BM_Operation(benchmark::State& state) {
  const std::vector<T> a = Operands<T>();
  std::size_t i = 0;
  for (auto _ : state) {
    const T& x = a[i & 1023];
    const T& y = a[(i + 1) & 1023];
    T r;
    if constexpr (op == TOp::Add) r = x + y;
    if constexpr (op == TOp::Multiply) r = x * y;
    if constexpr (op == TOp::Divide) r = x / y;
    benchmark::DoNotOptimize(r);
    ++i;
  }
}
BENCHMARK(BM_Operation<long double, TOp::Add>)->Name("BM_HardwareAdd");
BENCHMARK(BM_Operation<TSoftExtended, TOp::Add>)->Name("BM_SoftAdd");
BENCHMARK(BM_Operation<long double, TOp::Multiply>)->Name("BM_HardwareMultiply");
BENCHMARK(BM_Operation<TSoftExtended, TOp::Multiply>)->Name("BM_SoftMultiply");
BENCHMARK(BM_Operation<long double, TOp::Divide>)->Name("BM_HardwareDivide");
BENCHMARK(BM_Operation<TSoftExtended, TOp::Divide>)->Name("BM_SoftDivide");

void BM_SoftCompare(benchmark::State& state) {
  const std::vector<TSoftExtended> a = Operands<TSoftExtended>();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a[i & 1023] < a[(i + 1) & 1023]);
    ++i;
  }
}
BENCHMARK(BM_SoftCompare);

// The functions a press takes: the axis's arctangent and the rotations' sines and cosines.
void BM_Atan(benchmark::State& state) {
  const std::vector<double> a = Operands<double>();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Atan(Extended(a[i & 1023]) / Extended(a[(i + 1) & 1023])));
    ++i;
  }
}
BENCHMARK(BM_Atan);

void BM_Sin(benchmark::State& state) {
  const std::vector<double> a = Operands<double>();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Sin(a[i++ & 1023] * 1.5e-6));
}
BENCHMARK(BM_Sin);

void BM_LibrarySinl(benchmark::State& state) {
  const std::vector<double> a = Operands<double>();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(sinl(a[i++ & 1023] * 1.5e-6));
}
BENCHMARK(BM_LibrarySinl);

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// The texts of numbers the readout and the drags write: the shortest text of a coordinate, and a
// coordinate to the pixel's step.
void BM_ShortestText(benchmark::State& state) {
  const std::vector<double> a = Operands<double>();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ShortestText(a[i++ & 1023] / 7));
}
BENCHMARK(BM_ShortestText);

void BM_StepText(benchmark::State& state) {
  const std::vector<double> a = Operands<double>();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StepText(a[i++ & 1023] / 7e5, 0.022));
}
BENCHMARK(BM_StepText);

// The shortest text of Doubles of every size: cos 90 degrees as a Double (6.1e-17, what a vertical axis
// writes into the steps), huge and subnormal ones, and random bit patterns.
void BM_ShortestTextOf(benchmark::State& state) {
  std::vector<double> values;
  switch (state.range(0)) {
    case 0:
      values = {6.123233995736766e-17};
      break;
    case 1:
      values = {1.7976931348623157e308, 1e300, 3.5e250};
      break;
    case 2:
      values = {5e-324, 2.2250738585072014e-308, 1e-310};
      break;
    default: {
      std::mt19937_64 random(9);
      for (int i = 0; i < 1024; ++i) {
        const std::uint64_t bits = random() & 0x7fefffffffffffffu;
        double x;
        std::memcpy(&x, &bits, sizeof x);
        values.push_back(x);
      }
    }
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ShortestText(values[i++ % values.size()]));
}
BENCHMARK(BM_ShortestTextOf)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgNames({"tiny_huge_subnormal_random"});

// Integer powers whose exact value is far too large to form: far out of range (decided by the
// logarithm at once) and near 1, where the result stays in range for any count.
void BM_PowerInt(benchmark::State& state) {
  const Extended bases[] = {Extended(0.8), Extended(1) + Ldexp(Extended(1), -63), Extended(10), Extended(1.25)};
  const int counts[] = {-100000, 32000, -4931, 7};
  const auto k = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(PowerInt(bases[k], counts[k]));
}
BENCHMARK(BM_PowerInt)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgNames({"far_nearone_ten_wheel"});

// The sine of the Double closest to a multiple of pi/2, and of a random large one: the reductions that
// need the most bits. Each call computes anew (the last result is kept only for the same angle).
void BM_SinHardest(benchmark::State& state) {
  const double hard[] = {std::ldexp(6381956970095103.0, 797), std::ldexp(5261692873635770.0, 499)};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Sin(hard[i++ & 1]));
}
BENCHMARK(BM_SinHardest);

}  // namespace
}  // namespace tarvelo
