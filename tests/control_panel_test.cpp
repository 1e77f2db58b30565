#include <gtest/gtest.h>

#include <map>
#include <string>

#include "control_panel/panel_logic.h"
#include "control_panel/fault_report.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

class TRecordingHost : public TPanelHost {
 public:
  void ShowDrawWindow() override { calls += "show "; }
  void HideDrawWindow() override { calls += "hide "; }
  void Halt(int code) override { calls += "halt " + std::to_string(code); }
  std::string calls;
};

class Panel : public ::testing::Test {
 protected:
  void SetUp() override { draw.SetDrawSize(500, 500); }
  // The text the fault report would show, or "" when the action completed.
  std::string Report(void (TPanelLogic::*action)()) {
    return RunReported([&] { (panel.*action)(); }).value_or("");
  }
  void Set(std::map<TField, std::string> texts) {
    for (auto& [field, text] : texts) panel.Text(field) = text;
  }
  TDraw2D draw;
  TRecordingHost host;
  TPanelLogic panel{draw, host};
};

TEST_F(Panel, DefaultsAreTheDesignedTexts) {
  const char* expected[] = {"-2", "6", "-2", "0", "5", "2", "-5", "6", "-1", "10", "-3", "1", "5", "8"};
  for (int i = 0; i < kFieldCount; ++i) EXPECT_EQ(panel.Text(static_cast<TField>(i)), expected[i]);
  EXPECT_EQ(EditName(TField::Q2), "EditQ2");
  EXPECT_EQ(FieldByName("Y1"), TField::Y1);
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
  EXPECT_NEAR(draw.A1.x, 236.0 / 113, 1e-12);
  EXPECT_NEAR(draw.B1.y, 240.0 / 113, 1e-12);
  EXPECT_NEAR(draw.C1.y, 994.0 / 113, 1e-12);
  EXPECT_EQ(draw.Canvas.Pen.Width, 2);
  EXPECT_EQ(draw.Red, 160);
  EXPECT_EQ(draw.Blue, 160);
}

// Where the press stores a field's value; the axis points are locals of the press and not stored.
double* Stored(TDraw2D& d, TField field) {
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
  draw.A.x = draw.C.x = draw.C.y = 99;
  EXPECT_EQ(Report(&TPanelLogic::Triangle), c.report);
  EXPECT_EQ(draw.C.x == 4, c.readsC1);
  if (double* stored = Stored(draw, c.field)) {
    EXPECT_EQ(*stored == 99, c.keepsField);
  }
  EXPECT_EQ(draw.A1.w == 1, c.mirrored);
}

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

TEST_F(Panel, ExitHidesTheDrawingWindowThenHalts) {
  panel.Exit();
  EXPECT_EQ(host.calls, "hide halt 0");
}

TEST(FaultReport, FullStopAndTitle) {
  EXPECT_EQ(ReportText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ReportText("X2: '1x' is not a number."), "X2: '1x' is not a number.");
  EXPECT_EQ(ReportText("ends in a space "), "ends in a space ");  // a space sorts before the full stop
  EXPECT_EQ(ReportText(""), "");
  EXPECT_EQ(ApplicationTitle("/usr/bin/tarvelo"), "tarvelo");
  EXPECT_EQ(ApplicationTitle("C:/Programs/TARVELO.EXE"), "Tarvelo");
  EXPECT_EQ(ApplicationTitle("./build/Tarvelo.v2.bin"), "Tarvelo");
  EXPECT_EQ(ApplicationTitle("x/.hidden"), "");
}

}  // namespace
}  // namespace tarvelo
