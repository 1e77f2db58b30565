/*
 * Tests for TPanelLogic, driven through a host that records its calls and a TDraw2D of 500 by 500.
 * They check the texts the fields start with, the Y2 text derived from X1, X2 and Y1, what a
 * Triangle press stores in the drawing, and which calls reach the host. Each action runs through
 * RunReported, whose optional text is the fault report; no text means the action completed. Fault
 * cases put 99 into stored values and see which ones the press overwrote. Later tests cover the
 * report and title helpers, and FaultDetail's explanation of a failed press.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "control_panel/panel_logic.h"
#include "control_panel/fault_report.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

// Records each host call in order in calls, so a test can compare the whole sequence as one
// string.
class TRecordingHost : public TPanelHost {
 public:
  void ShowDrawWindow() override { calls += "show "; }
  void HideDrawWindow() override { calls += "hide "; }
  // No space follows the code, so an expected sequence ends in the number, as in "hide halt 0".
  void Halt(int code) override { calls += "halt " + std::to_string(code); }
  std::string calls;
};

class Panel : public ::testing::Test {
 protected:
  // Every Panel test works on a drawing of 500 by 500 set before any action runs.
  void SetUp() override { draw.SetDrawSize(500, 500); }
  // The text the fault report would show, or "" when the action completed.
  std::string Report(void (TPanelLogic::*action)()) {
    // A member pointer lets one helper run both SetY2 and Triangle; value_or turns "no fault" into
    // the empty string the cases compare against.
    return RunReported([&] { (panel.*action)(); }).value_or("");
  }
  void Set(std::map<TField, std::string> texts) {
    // Replaces the text of each listed field; fields not listed keep whatever they held.
    for (auto& [field, text] : texts) panel.Text(field) = text;
  }
  TDraw2D draw;
  TRecordingHost host;
  // Declared after draw and host, so both exist before panel is built with references to them.
  TPanelLogic panel{draw, host};
};

TEST_F(Panel, DefaultsAreTheDesignedTexts) {
  const char* expected[] = {"-2", "6", "-2", "0", "5", "2", "-5", "6", "-1", "10", "-3", "1", "5", "8"};
  // expected holds one text per field in TField order, fourteen in all; the last four, -3, 1, 5,
  // 8, are P1, P2, Q1, Q2.
  for (int i = 0; i < kFieldCount; ++i) EXPECT_EQ(panel.Text(static_cast<TField>(i)), expected[i]);
  EXPECT_EQ(EditName(TField::Q2), "EditQ2");
  EXPECT_EQ(FieldByName("Y1"), TField::Y1);
  // An unknown name gives a result that tests false instead of a field.
  EXPECT_FALSE(FieldByName("Z9"));
}

TEST_F(Panel, Y2TextFromTheSixByteArithmetic) {
  struct Case {
    const char *x1, *x2, *y1, *y2;
  } cases[] = {
      {"-5", "6", "-1", "10.00"},    {"0", "0.125", "0", "0.13"},       {"0", "-0.125", "0", "-0.13"},
      {"0", "4.445", "0", "4.44"},   {"-5", "6", "-1.005", "9.99"},     {"0", "99.995", "0", "99.99"},
      {"0", "0", "-0.001", "-0.00"}, {"0", "100000", "0", "100000.00"}, {"0", "2e37", "0", " 2.0E+0037"},
      {"5", "-5", "5", "-5.00"},     {"-5", "-5", "-1", "-1.00"},       {" -5 ", "6 ", "  -1", "10.00"},
  };
  // Each case fits Y2 = Y1 + X2 − X1 shown with two decimals: -5, 6, -1 gives 10.00. 0.125 rounds
  // up to 0.13 while 4.445 gives 4.44, so the result follows the value as held, not its text. A
  // tiny negative keeps its sign as -0.00, 2e37 switches to exponent form, and spaces around a
  // number are accepted.
  for (const Case& c : cases) {
    Set({{TField::X1, c.x1}, {TField::X2, c.x2}, {TField::Y1, c.y1}});
    EXPECT_EQ(Report(&TPanelLogic::SetY2), "") << c.x2;
    EXPECT_EQ(panel.Text(TField::Y2), c.y2) << c.x1 << " " << c.x2 << " " << c.y1;
  }
}

TEST_F(Panel, Y2KeepsItsTextWhenTheDerivationFails) {
  struct Case {
    TField field;
    const char* text;
    const char* report;
    // The second case also sets X2 to 1e38, so Y2 = -1 + 1e38 + 1e38 ≈ 2e38.
    const char* x2 = "6";
  } cases[] = {
      {TField::X2, "1e39", "Floating point overflow."},
      {TField::X1, "-1e38", "Floating point overflow.", "1e38"},  // the computed y2 leaves the range
      {TField::X2, "12.5x", "X2: '12.5x' is not a number."},
      {TField::X1, "", "X1: '' is not a number."},
      {TField::Y1, "1,5", "Y1: '1,5' is not a number.\nUse a point as the decimal separator: 1.5"},
      {TField::X1, "-2.5 x", "X1: '-2.5 x' is not a number."},
  };
  for (const Case& c : cases) {
    // "kept" is a text no derivation produces, so any write to Y2 would show.
    Set({{TField::X1, "-5"}, {TField::X2, c.x2}, {TField::Y1, "-1"}, {TField::Y2, "kept"}});
    panel.Text(c.field) = c.text;
    EXPECT_EQ(Report(&TPanelLogic::SetY2), c.report) << c.text;
    EXPECT_EQ(panel.Text(TField::Y2), "kept") << c.text;
  }
}

TEST_F(Panel, PressWithTheDefaultsStoresTheTriangleItsImageAndTheMapping) {
  EXPECT_EQ(Report(&TPanelLogic::Triangle), "");
  EXPECT_EQ(host.calls, "show ");
  EXPECT_EQ(draw.A.x, -2);
  EXPECT_EQ(draw.C.y, 2);
  EXPECT_EQ(draw.A.w, 1);
  EXPECT_EQ(draw.Y2, 10);
  // A(-2,6) mirrored in the line through P(-3,1) and Q(5,8), direction (8,7), projects 43/113
  // along it, giving x = -3 + 575/113 = 236/113.
  EXPECT_NEAR(draw.A1.x, 236.0 / 113, 1e-12);
  EXPECT_NEAR(draw.B1.y, 240.0 / 113, 1e-12);
  EXPECT_NEAR(draw.C1.y, 994.0 / 113, 1e-12);
  EXPECT_EQ(draw.Canvas.Pen.Width, 2);
  // The mirrored triangle is drawn last, over everything: its corner A1 is purple.
  const std::uint8_t* a1 = draw.Bitmap.ScanLine(draw.ScreenY(draw.A1.y)) + 3 * draw.ScreenX(draw.A1.x);
  // Each pixel is three bytes, read last to first as red, green, blue.
  EXPECT_EQ((std::array<int, 3>{a1[2], a1[1], a1[0]}), (std::array<int, 3>{160, 0, 160}));
}

// Where the press stores a field's value; the axis points are locals of the press and not stored.
double* Stored(TDraw2D& d, TField field) {
  // P and Q have no stored value, so the fault test skips its keepsField check for them.
  switch (field) {
    case TField::A1:
      return &d.A.x;
    case TField::A2:
      return &d.A.y;
    case TField::B1:
      return &d.B.x;
    case TField::B2:
      return &d.B.y;
    case TField::C1:
      return &d.C.x;
    case TField::C2:
      return &d.C.y;
    case TField::X1:
      return &d.X1;
    case TField::X2:
      return &d.X2;
    case TField::Y1:
      return &d.Y1;
    case TField::Y2:
      return &d.Y2;
    default:
      return nullptr;
  }
}

struct TFaultCase {
  TField field;
  const char* text;
  const char* report;  // "" for none
  bool readsC1;        // C1, read third, took its new value: the press ended later
  bool keepsField;     // the field that faulted kept its old stored value
  bool mirrored;       // A1 was computed
};

class PressFault : public Panel, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(PressFault, EndsThePressAndKeepsWhatWasStored) {
  const TFaultCase& c = GetParam();
  panel.Text(c.field) = c.text;
  panel.Text(TField::C1) = "4";
  // The 99s and C1's new text "4" show how far the press got: C.x turns into 4 only if the press
  // read C1.
  draw.A.x = draw.C.x = draw.C.y = 99;
  EXPECT_EQ(Report(&TPanelLogic::Triangle), c.report);
  EXPECT_EQ(draw.C.x == 4, c.readsC1);
  if (double* stored = Stored(draw, c.field)) {
    EXPECT_EQ(*stored == 99, c.keepsField);
  }
  // A1.w is 1 only when this press computed the mirror image.
  EXPECT_EQ(draw.A1.w == 1, c.mirrored);
}

// A1 is read before C1, so a fault in A1 leaves C.x at 99, while a fault in C2 comes after C1 was
// read. In the last case A1 = 1e300 is stored, and the press fails only when it turns the value
// into a pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressFault,
    ::testing::Values(TFaultCase{TField::C2, "1e400", "Floating point overflow.", true, true, false},
                      TFaultCase{TField::C2, "two", "C2: 'two' is not a number.", true, true, false},
                      TFaultCase{TField::A1, "1e400", "Floating point overflow.", false, true, false},
                      // A vertical axis is mirrored.
                      TFaultCase{TField::Q1, "-3", "", true, false, true},
                      // Read and stored; its pixel column does not fit in 32 bits.
                      TFaultCase{TField::A1, "1e300", "Invalid floating point operation.", true, false,
                                 false}));

// The drawing window is hidden before the halt, and the halt uses code 0.
TEST_F(Panel, ExitHidesTheDrawingWindowThenHalts) {
  panel.Exit();
  EXPECT_EQ(host.calls, "hide halt 0");
}

TEST(FaultReport, FullStopAndTitle) {
  // A full stop is added only when the text does not already end in one; an empty text stays
  // empty.
  EXPECT_EQ(ReportText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ReportText("X2: '1x' is not a number."), "X2: '1x' is not a number.");
  EXPECT_EQ(ReportText("ends in a space "), "ends in a space ");  // a space sorts before the full stop
  EXPECT_EQ(ReportText(""), "");
  // The title is the last path part up to its first dot: "TARVELO" becomes "Tarvelo", "tarvelo"
  // stays as it is, and ".hidden" leaves nothing.
  EXPECT_EQ(ApplicationTitle("/usr/bin/tarvelo"), "tarvelo");
  EXPECT_EQ(ApplicationTitle("C:/Programs/TARVELO.EXE"), "Tarvelo");
  EXPECT_EQ(ApplicationTitle("./build/Tarvelo.v2.bin"), "Tarvelo");
  EXPECT_EQ(ApplicationTitle("x/.hidden"), "");
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// Every way a press can fail has its cause told in a student's words; the message itself stays.
TEST(FaultDetail, SaysWhyEachFaultOfAPressHappened) {
  struct Case {
    std::vector<std::pair<TField, std::string>> texts;  // Y2 derived when X1, X2 or Y1 is among them
    const char* report;
    const char* detail;
  } cases[] = {
      {{{TField::A1, "abc"}},
       "A1: 'abc' is not a number.",
       "A number is written with digits, a sign, a point and an exponent if it needs them, as -2, 0.5 or "
       "1.5e-3 are."},
      {{{TField::A1, "1e400"}},
       "Floating point overflow.",
       "A1 = 1e400 is larger than any number the program holds, about 1.8e308."},
      {{{TField::X2, "-5"}}, "Floating point division by zero.", "X1 and X2 are equal, so the window has no width."},
      {{{TField::X1, "0"}, {TField::X2, "0.001"}, {TField::Y1, "0"}},
       "Floating point division by zero.",
       "Y1 and Y2 are equal, so the window has no height."},
      {{{TField::X1, "5"}, {TField::X2, "-5"}, {TField::Y1, "5"}},
       "Floating point division by zero.",
       "X1 is greater than X2, so the window runs backwards: X1 is its left edge, X2 its right."},
      {{{TField::X1, "-1e35"}, {TField::X2, "1e35"}},
       "The x axis would need more than 100000 ticks: make the window narrower than 1E+35.",
       "The ticks are a power of ten apart and at least three fit across the window: one this wide would "
       "need too many of them."},
      {{{TField::X1, "4.7e48"}, {TField::X2, "4.7000000000000006e48"}},
       "The x axis would need tick numbers beyond 2^62: move the window nearer to 0.",
       "The tick numbers count the ticks from 0: this window lies so far from 0 that they no longer fit."},
      {{{TField::A1, "1e300"}},
       "Invalid floating point operation.",
       "A1 = 1e300 lies too far out to be drawn in a 32-bit picture."},
      {{{TField::C2, " -1e12"}},
       "Invalid floating point operation.",
       "C2 =  -1e12 lies too far out to be drawn in a 32-bit picture."},
      {{{TField::Q1, "4e9"}},
       "Invalid floating point operation.",
       "Q1 = 4e9 lies too far out to be drawn in a 32-bit picture."},
      {{{TField::Q1, "-3"}, {TField::Q2, "1"}},
       "Invalid floating point operation.",
       "P and Q are the same point, so they fix no axis."},
      {{{TField::A1, "-4.7e7"}, {TField::P1, "1e6"}, {TField::P2, "0"}, {TField::Q1, "1e6"}, {TField::Q2, "1"}},
       "Invalid floating point operation.",
       "The mirror image of A lies too far out to be drawn in a 32-bit picture."},
  };
  // Every case starts from a fresh panel and drawing, so one case's texts cannot leak into the
  // next.
  for (const Case& c : cases) {
    TDraw2D draw;
    draw.SetDrawSize(500, 500);
    TPanelHost host;
    TPanelLogic panel(draw, host);
    bool window = false;
    for (const auto& [field, text] : c.texts) {
      panel.Text(field) = text;
      window |= field == TField::X1 || field == TField::X2 || field == TField::Y1;
    }
    // SetY2 runs only when a window field changed, and its report is dropped. With X1 0, X2 0.001,
    // Y1 0, Y2 shows 0.00 and reads back equal to Y1, so the window has no height.
    if (window) RunReported([&] { panel.SetY2(); });
    EXPECT_EQ(RunReported([&] { panel.Triangle(); }).value_or(""), c.report) << c.detail;
    // FaultDetail explains the fault of the press just run, while the report keeps its own text.
    EXPECT_EQ(panel.FaultDetail().value_or(""), c.detail) << c.report;
  }
  TDraw2D draw;
  draw.SetDrawSize(500, 500);
  TPanelHost host;
  TPanelLogic panel(draw, host);
  panel.Text(TField::A1) = "x";
  RunReported([&] { panel.Triangle(); });
  panel.Text(TField::A1) = "1";
  // Called directly because A1 = 1 lets this press complete; it must clear the detail left by the
  // press that failed.
  panel.Triangle();
  EXPECT_EQ(panel.FaultDetail(), std::nullopt);  // a press that completed has none
}

}  // namespace
}  // namespace tarvelo
