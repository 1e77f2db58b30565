// The cost of one operation of the software extended type against the x87's, and of the correctly
// rounded functions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "exact/elementary.h"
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

}  // namespace
}  // namespace tarvelo
