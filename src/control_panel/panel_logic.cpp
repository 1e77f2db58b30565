#include "control_panel/panel_logic.h"

#include <cstdio>
#include <cstdlib>

#include "geometry/geometry.h"
#include "numeric/fault.h"
#include "numeric/fixed_text.h"
#include "numeric/real48.h"
#include "numeric/text_to_number.h"

namespace tarvelo {

void TPanelHost::Halt(int code) {
  std::fflush(nullptr);
  std::exit(code);
}

TPanelLogic::TPanelLogic(TDraw2D& draw, TPanelHost& host) : draw_(draw), host_(host) {
  for (const TFieldInfo& info : Fields()) Text(info.field) = info.defaultText;
}

Extended TPanelLogic::ReadNumber(TField field) const {
  const TNumberText number = TextToNumber(Text(field));
  if (!number.isNumber) {
    throw EInputError(std::string(Info(field).name) + ": '" + Text(field) + "' is not a number.");
  }
  return number.value;
}

double TPanelLogic::ReadDouble(TField field) const {
  return StoreDouble(ReadNumber(field));
}

void TPanelLogic::SetY2() {
  const Extended x1 = ToReal48(ReadNumber(TField::X1));
  const Extended x2 = ToReal48(ReadNumber(TField::X2));
  const Extended y1 = ToReal48(ReadNumber(TField::Y1));
  const Extended H = draw_.Height();
  const Extended W = draw_.Width();
  // Extended precision throughout, in this order; only the result is rounded, to a six-byte real.
  const Extended y2 = Quotient((x2 - x1) * H, W) + y1;
  Text(TField::Y2) = FixedText2(ToReal48(y2));
}

void TPanelLogic::Triangle() {
  TDraw2D& d = draw_;
  lastPress_ = {};
  host_.ShowDrawWindow();
  d.ClearImage(255, 255, 255);

  d.A.x = ReadDouble(TField::A1);
  d.A.y = ReadDouble(TField::A2);
  d.B.x = ReadDouble(TField::B1);
  d.B.y = ReadDouble(TField::B2);
  d.C.x = ReadDouble(TField::C1);
  d.C.y = ReadDouble(TField::C2);
  d.A.w = 1;
  d.B.w = 1;
  d.C.w = 1;

  d.X1 = ReadDouble(TField::X1);
  d.X2 = ReadDouble(TField::X2);
  d.Y1 = ReadDouble(TField::Y1);
  d.Y2 = ReadDouble(TField::Y2);
  d.SetScale(d.X1, d.X2, d.Y1, d.Y2);

  TVector3 P{0, 0, 1};
  TVector3 Q{0, 0, 1};
  P.x = ReadDouble(TField::P1);
  P.y = ReadDouble(TField::P2);
  Q.x = ReadDouble(TField::Q1);
  Q.y = ReadDouble(TField::Q2);

  d.Red = 255, d.Green = 0, d.Blue = 0;
  d.AxisX(d.X1, d.X2, 0, d.Red, d.Green, d.Blue);
  d.AxisY(d.Y1, d.Y2, 0, d.Red, d.Green, d.Blue);

  d.Red = 0, d.Green = 160, d.Blue = 160;
  // Only the axes of later presses feel this: everything below is written straight into the rows.
  d.Canvas.Pen.Width = 2;
  d.DrawTriangle(d.A, d.B, d.C, d.Red, d.Green, d.Blue);

  d.Red = 0, d.Green = 0, d.Blue = 200;
  d.DrawLine(P, Q, d.Red, d.Green, d.Blue);

  d.Red = 160, d.Green = 0, d.Blue = 160;
  TMatrix3 M;
  AxialSymmetryMatrix(P, Q, M);
  TransformTriangle(d.A, d.B, d.C, M, d.A1, d.B1, d.C1);
  d.DrawTriangle(d.A1, d.B1, d.C1, d.Red, d.Green, d.Blue);
  lastPress_ = {P, Q, true};
}

void TPanelLogic::Exit() {
  host_.HideDrawWindow();
  host_.Halt(0);
}

}  // namespace tarvelo
