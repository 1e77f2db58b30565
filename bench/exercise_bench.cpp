// Speed of an exercise made from its number and checked: for every transformation, the making (drawn
// until its six points fit) and the check of a typed answer with one wrong point, whose sentence is
// sought through the kind's mistakes.
#include <benchmark/benchmark.h>

#include "control_panel/exercise_check.h"
#include "control_panel/exercise_motion.h"

namespace tarvelo {
namespace {

// state.range(0): the transformation, range(1): the level.
void BM_ExerciseMadeAndChecked(benchmark::State& state) {
  const auto kind = static_cast<TTransform>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  std::uint64_t seed = 0;
  for (auto _ : state) {
    const TExercise e = MakeExercise(seed++ % 1000, level, kind);
    std::array<TPlaced, 3> placed;
    for (std::size_t i = 0; i < 3; ++i) placed[i].typed = e.answers[i];
    // A1 off by three units: no rounding, no other point, every mistake of the kind tried.
    placed[0].typed = TExactPoint{e.answers[0].x + TRational(3), e.answers[0].y};
    const TCheck check = CheckAnswer(e, placed);
    benchmark::DoNotOptimize(check.sentences.data());
  }
  state.SetLabel(std::string(TransformName(kind)) + " level " + std::to_string(level));
}
BENCHMARK(BM_ExerciseMadeAndChecked)
    ->Args({static_cast<int>(TTransform::Reflect), 1})
    ->Args({static_cast<int>(TTransform::Reflect), 3})
    ->Args({static_cast<int>(TTransform::Translate), 1})
    ->Args({static_cast<int>(TTransform::Rotate), 1})
    ->Args({static_cast<int>(TTransform::Rotate), 2})
    ->Args({static_cast<int>(TTransform::HalfTurn), 1})
    ->Args({static_cast<int>(TTransform::Dilate), 1})
    ->Args({static_cast<int>(TTransform::Glide), 1})
    ->Args({static_cast<int>(TTransform::Reflections), 1})
    ->Args({static_cast<int>(TTransform::Reflections), 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvelo
