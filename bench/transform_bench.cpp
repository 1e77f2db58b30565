// A press of Start for each transformation, the reflection's first: each is to cost little more than it.
#include <benchmark/benchmark.h>

#include "control_panel/panel_logic.h"
#include "draw2d/draw2d.h"
#include "geometry/geometry.h"

namespace tarvelo {
namespace {

void BM_TransformPress(benchmark::State& state) {
  TDraw2D draw;
  draw.SetDrawSize(500, 500);
  TPanelHost host;
  TPanelLogic panel(draw, host);
  const auto kind = static_cast<TTransform>(state.range(0));
  panel.Text(TField::Transform) = TransformName(kind);
  state.SetLabel(TransformName(kind));
  for (auto _ : state) panel.Triangle();
  if (!panel.LastPress().completed) state.SkipWithError("the press did not complete");
}
BENCHMARK(BM_TransformPress)->DenseRange(0, kTransformCount - 1)->ArgNames({"kind"});

// The chain alone, without the drawing: what the kinds' own arithmetic costs.
void BM_TransformChain(benchmark::State& state) {
  TTransformInput in;
  in.kind = static_cast<TTransform>(state.range(0));
  in.P = {-3, 1, 1}, in.Q = {5, 8, 1}, in.U = {1, 0, 1}, in.V = {1, 8, 1};
  if (state.range(1) == 1) in.P = in.U, in.Q = in.V;  // a vertical axis
  in.degrees = 90, in.factor = 2;
  state.SetLabel(TransformName(in.kind));
  TTransformSteps steps;
  for (auto _ : state) {
    TransformSteps(in, steps);
    benchmark::DoNotOptimize(steps);
  }
}
BENCHMARK(BM_TransformChain)->ArgsProduct({benchmark::CreateDenseRange(0, kTransformCount - 1, 1), {0, 1}})->ArgNames({"kind", "vertical"});

}  // namespace
}  // namespace tarvelo
