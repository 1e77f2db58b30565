// Speed of the mapping, the lines, the clearing, the axes and a whole press of Start.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#ifdef TARVELO_BENCH_WINDOWS
#include <QApplication>

#include "app/program.h"
#endif

#include "control_panel/exercise_check.h"
#include "control_panel/panel_logic.h"
#include "control_panel/picture_actions.h"
#include "draw2d/draw2d.h"

namespace tarvelo {
namespace {

struct TSurface {
  TSurface() {
    draw.SetDrawSize(500, 500);
    draw.SetScale(-5, 6, -1, 10);
  }
  TDraw2D draw;
};

void BM_SetScaleAndScreenX(benchmark::State& state) {
  TSurface s;
  double x = 0.25;
  for (auto _ : state) {
    s.draw.SetScale(-5, 6, -1, 10);
    benchmark::DoNotOptimize(s.draw.ScreenX(x));
  }
}
BENCHMARK(BM_SetScaleAndScreenX);

void BM_PixelLineDiagonal(benchmark::State& state) {
  TSurface s;
  for (auto _ : state) s.draw.PixelLine({0, 0}, {499, 499}, 0, 0, 200);
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PixelLineDiagonal);

void BM_PixelLineShallow(benchmark::State& state) {
  TSurface s;
  for (auto _ : state) s.draw.PixelLine({0, 499}, {499, 213}, 0, 0, 200);
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PixelLineShallow);

// A line drawn up to the edge whose ends lie near the 32-bit limits, through the picture's middle: the
// work is the picture's, not the line's.
void BM_EdgeLine(benchmark::State& state) {
  TDraw2D draw;
  draw.SetDrawSize(500, 500);
  draw.LinesToTheEdge = true;
  for (auto _ : state) draw.PixelLine({-2147483000, -2147482750}, {2147483000, 2147483250}, 0, 0, 200);
}
BENCHMARK(BM_EdgeLine);

void BM_ClearImage(benchmark::State& state) {
  TSurface s;
  for (auto _ : state) s.draw.ClearImage(255, 255, 255);
}
BENCHMARK(BM_ClearImage);

// The axes of a window; state.range(0) picks the default window or the one far from the origin.
void BM_Axes(benchmark::State& state) {
  TSurface s;
  const bool far = state.range(0) == 1;
  const double x1 = far ? 1e7 : -5, x2 = far ? 1e7 + 1 : 6, y1 = far ? 0 : -1, y2 = far ? 1 : 10;
  s.draw.SetScale(x1, x2, y1, y2);
  for (auto _ : state) {
    s.draw.AxisX(x1, x2, 0, 255, 0, 0);
    if (!far) s.draw.AxisY(y1, y2, 0, 255, 0, 0);  // the far window's y axis lies beyond the pixel range
  }
}
BENCHMARK(BM_Axes)->Arg(0)->Arg(1)->ArgNames({"far"});

// One axis across a window of range(0) ticks of 10^30: the walk that the tick bound limits.
void BM_WideAxis(benchmark::State& state) {
  TSurface s;
  const double half = static_cast<double>(state.range(0)) * 1e30 / 2;
  s.draw.SetScale(-half, half, -half, half);
  s.draw.Canvas.Pen.Width = 2;
  for (auto _ : state) s.draw.AxisX(-half, half, 0, 255, 0, 0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WideAxis)->Arg(20000)->Arg(99000)->Unit(benchmark::kMillisecond);

void BM_TextOut(benchmark::State& state) {
  TSurface s;
  for (auto _ : state) s.draw.Canvas.TextOut(100, 100, "-4");
}
BENCHMARK(BM_TextOut);

void BM_TextExtent(benchmark::State& state) {
  TSurface s;
  for (auto _ : state) benchmark::DoNotOptimize(s.draw.Canvas.TextExtent("-4"));
}
BENCHMARK(BM_TextExtent);

void BM_Press(benchmark::State& state) {
  TSurface s;
  TPanelHost host;
  TPanelLogic panel(s.draw, host);
  if (state.range(0) == 1) {
    panel.Text(TField::X1) = "1e7";
    panel.Text(TField::X2) = "10000001";
    panel.Text(TField::Y1) = "0";
    panel.SetY2();
  }
  for (auto _ : state) {
    try {
      panel.Triangle();
    } catch (const std::exception&) {
      // The far window ends at its y axis, as it should.
    }
  }
}
BENCHMARK(BM_Press)->Arg(0)->Arg(1)->ArgNames({"far"});

// The Start action as the page's Start runs it: the press and the readout it keeps for the pointer, on
// the defaults (0) and on a far window (1).
void BM_Start(benchmark::State& state) {
  TSurface s;
  TPanelHost host;
  TTextsHost texts;
  TPanelLogic panel(s.draw, host);
  TPictureActions actions(panel, s.draw, texts);
  if (state.range(0) == 1) {
    panel.Text(TField::X1) = "1e7";
    panel.Text(TField::X2) = "10000001";
    panel.Text(TField::Y1) = "0";
    panel.SetY2();
  }
  // Case 2: the axis changes with every press, so the angle and its sine and cosine are new each time.
  const char* const axis[2] = {"5", "6"};
  int i = 0;
  for (auto _ : state) {
    if (state.range(0) == 2) panel.Text(TField::Q1) = axis[i++ & 1];
    benchmark::DoNotOptimize(actions.Start());
  }
}
BENCHMARK(BM_Start)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"case"});

#ifdef TARVELO_BENCH_WINDOWS
// One step of dragging A on the defaults, as the drawing window takes it: the pointer's move (the
// pending pixel and the step's timer), then the step (the field texts of the pixel, shown in the panel,
// a press, the menu and description, and the repaint request).
TPointer At(int x, int y) {
  TPointer p;
  p.pixel = {x, y};
  return p;
}

void DragSteps(benchmark::State& state, TDraw2DForm& form) {
  form.PointerDown(At(136, 182));
  int i = 0;
  for (auto _ : state) {
    ++i;
    form.PointerMove(At(136 + i % 200, 182 + i % 150));
    form.DragStep();
  }
  form.PointerUp(At(136, 182));
}

void BM_DragStep(benchmark::State& state) {
  TProgram program("tarvelo");
  program.Panel().Triangle();
  DragSteps(state, program.DrawWindow());
}
BENCHMARK(BM_DragStep);

// The same step with the Steps window open and a stage shown, in each choice of numbers (0 exact, 1
// rounded, 2 as computed): the step's press, the window's text of the new steps (exact: in rationals from
// the field texts the drag wrote), and the stage drawn over a copy of the picture.
void BM_DragStepWithTheSteps(benchmark::State& state) {
  TProgram program("tarvelo");
  program.Panel().Triangle();
  TDraw2DForm& form = program.DrawWindow();
  form.ShowSteps();
  form.Steps->SetStage(static_cast<int>(state.range(0)));
  form.Steps->Numbers->setCurrentIndex(static_cast<int>(state.range(1)));
  DragSteps(state, form);
}
BENCHMARK(BM_DragStepWithTheSteps)->ArgsProduct({{0, 3}, {0, 1, 2}})->ArgNames({"stage", "numbers"});

// What the Steps window adds to a press: its text of the press's steps, in each choice of numbers.
void BM_StepsWindowUpdate(benchmark::State& state) {
  TProgram program("tarvelo");
  program.Panel().Triangle();
  TDraw2DForm& form = program.DrawWindow();
  form.ShowSteps();
  form.Steps->Numbers->setCurrentIndex(static_cast<int>(state.range(0)));
  for (auto _ : state) form.Steps->Follow();
}
BENCHMARK(BM_StepsWindowUpdate)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"numbers"});
#endif

// Practise: an exercise made from its number, and a typed answer checked exactly (each at most 1 ms).
static void BM_MakeExercise(benchmark::State& state) {
  std::uint64_t seed = 0;
  for (auto _ : state) benchmark::DoNotOptimize(MakeExercise(seed++, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MakeExercise)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

static void BM_CheckExercise(benchmark::State& state) {
  const TExercise e = MakeExercise(7, 3);
  // A wrong answer, which runs through the feedback's rules: the triangle itself.
  std::array<TPlaced, 3> placed;
  const TField fields[3][2] = {{TField::A1, TField::A2}, {TField::B1, TField::B2},
                                        {TField::C1, TField::C2}};
  for (std::size_t i = 0; i < 3; ++i)
    placed[i].typed = TExactPoint{*ExactValue(e.texts[static_cast<std::size_t>(fields[i][0])]),
                                           *ExactValue(e.texts[static_cast<std::size_t>(fields[i][1])])};
  for (auto _ : state) benchmark::DoNotOptimize(CheckImages(e, placed));
}
BENCHMARK(BM_CheckExercise)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef TARVELO_BENCH_WINDOWS
  QApplication app(argc, argv);
#else
  QGuiApplication app(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

