#include "control_panel/panel_logic.h"

#include <cstdio>
#include <cstdlib>

#include "control_panel/fault_report.h"
#include "geometry/geometry.h"
#include "language/messages.h"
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
  for (const TFieldInfo& info : AllFields()) Text(info.field) = info.defaultText;
}

Extended TPanelLogic::ReadNumber(TField field) const {
  const std::string& text = Text(field);
  const TNumberText number = TextToNumber(text);
  if (!number.isNumber) {
    const std::string message =
        NotANumberText(Info(field).name, text, [](std::string_view t) { return TextToNumber(t).isNumber; });
    throw EInputError(message);
  }
  return number.value;
}

TTransform TPanelLogic::Kind() const {
  const std::string& text = Text(TField::Transform);
  if (const std::optional<TTransform> kind = TransformByName(text)) return *kind;
  // TRANSLATORS: {name} is the text given for transform; the names in brackets are the program's own,
  // kept as they are.
  throw EInputError(Format(Tr("transform: \"{name}\" names no transformation (reflect, translate, rotate, halfturn, dilate, glide or reflections)."),
                           {{"name", text}}));
}

namespace {

// The transformation's own points in the current colour: the axis PQ as a segment, the vector PQ with
// its arrowhead, the centre P as a cross, and the second axis UV; with WholeAxis each axis as its whole
// line across the picture.
void DrawTransformPoints(TDraw2D& d, const TTransformInput& in) {
  switch (in.kind) {
    case TTransform::Reflect:
      d.DrawLine(in.P, in.Q, d.Red, d.Green, d.Blue);
      if (d.WholeAxis) DrawWholeLine(d, in.P, in.Q);
      break;
    case TTransform::Translate:
      d.DrawLine(in.P, in.Q, d.Red, d.Green, d.Blue);
      DrawArrowHead(d, in.P, in.Q);
      break;
    case TTransform::Glide:
      d.DrawLine(in.P, in.Q, d.Red, d.Green, d.Blue);
      if (d.WholeAxis) DrawWholeLine(d, in.P, in.Q);
      DrawArrowHead(d, in.P, in.Q);
      break;
    case TTransform::Rotate:
    case TTransform::HalfTurn:
    case TTransform::Dilate:
      DrawCentreCross(d, in.P);
      break;
    case TTransform::Reflections:
      d.DrawLine(in.P, in.Q, d.Red, d.Green, d.Blue);
      d.DrawLine(in.U, in.V, d.Red, d.Green, d.Blue);
      if (d.WholeAxis) DrawWholeLine(d, in.P, in.Q), DrawWholeLine(d, in.U, in.V);
      break;
  }
}

}  // namespace

template <typename Action>
void TPanelLogic::Tracked(Action&& action) {
  fault_.reset();
  reading_.reset();
  stage_ = TStage::Read;
  try {
    action();
  } catch (const EFloatFault& fault) {
    fault_ = TFault{stage_, reading_, fault.kind(), fault.what()};
    throw;
  } catch (const std::exception& refused) {
    fault_ = TFault{stage_, reading_, std::nullopt, refused.what()};
    throw;
  }
  stage_ = TStage::Done;
}

Extended TPanelLogic::Read(TField field) {
  reading_ = field;
  return ReadNumber(field);
}

void TPanelLogic::ReadTexts(std::initializer_list<TField> fields) {
  Tracked([&] {
    for (TField field : fields) (void)Read(field);
  });
}

void TPanelLogic::SetY2() {
  derivingY2_ = true;
  Tracked([this] {
    const Extended x1 = ToReal48(Read(TField::X1));
    const Extended x2 = ToReal48(Read(TField::X2));
    const Extended y1 = ToReal48(Read(TField::Y1));
    reading_.reset();
    const Extended H = draw_.Height();
    const Extended W = draw_.Width();
    // Extended precision throughout, in this order; only the result is rounded, to a six-byte real.
    const Extended y2 = Quotient((x2 - x1) * H, W) + y1;
    Text(TField::Y2) = LocalFieldText(TwoDecimalsText(ToReal48(y2)));
  });
}

void TPanelLogic::Triangle() {
  derivingY2_ = false;
  Tracked([this] {
    TDraw2D& d = draw_;
    lastPress_ = {};
    steps_.reset();
    transformSteps_.reset();
    beforeImage_.reset();
    beforeAxis_.reset();
    host_.ShowDrawWindow();
    d.ClearImage(255, 255, 255);

    d.A.x = StoreDouble(Read(TField::A1));
    d.A.y = StoreDouble(Read(TField::A2));
    d.B.x = StoreDouble(Read(TField::B1));
    d.B.y = StoreDouble(Read(TField::B2));
    d.C.x = StoreDouble(Read(TField::C1));
    d.C.y = StoreDouble(Read(TField::C2));
    d.A.w = 1;
    d.B.w = 1;
    d.C.w = 1;

    d.X1 = StoreDouble(Read(TField::X1));
    d.X2 = StoreDouble(Read(TField::X2));
    d.Y1 = StoreDouble(Read(TField::Y1));
    d.Y2 = StoreDouble(Read(TField::Y2));
    reading_.reset();
    stage_ = TStage::Scale;
    d.SetScale(d.X1, d.X2, d.Y1, d.Y2);

    TVector3 P{0, 0, 1};
    TVector3 Q{0, 0, 1};
    stage_ = TStage::Read;
    P.x = StoreDouble(Read(TField::P1));
    P.y = StoreDouble(Read(TField::P2));
    TTransformInput in;
    in.kind = Kind();
    // A centre is P alone: Q is not shown then, and its text is not read.
    const bool centre = HasCentre(in.kind);
    Q.x = centre ? P.x : StoreDouble(Read(TField::Q1));
    Q.y = centre ? P.y : StoreDouble(Read(TField::Q2));
    in.P = P;
    in.Q = Q;
    // Only the texts the transformation uses are read: an unused field may hold anything.
    if (in.kind == TTransform::Rotate) in.degrees = StoreDouble(Read(TField::Angle));
    if (in.kind == TTransform::Dilate) in.factor = StoreDouble(Read(TField::Factor));
    if (in.kind == TTransform::Reflections) {
      in.U = {StoreDouble(Read(TField::U1)), StoreDouble(Read(TField::U2)), 1};
      in.V = {StoreDouble(Read(TField::V1)), StoreDouble(Read(TField::V2)), 1};
    }
    reading_.reset();

    d.Red = 255, d.Green = 0, d.Blue = 0;
    stage_ = TStage::AxisX;
    d.AxisX(d.X1, d.X2, 0, d.Red, d.Green, d.Blue);
    stage_ = TStage::AxisY;
    d.AxisY(d.Y1, d.Y2, 0, d.Red, d.Green, d.Blue);

    d.Red = 0, d.Green = 160, d.Blue = 160;
    // Only the axes of later presses feel this: everything below is written straight into the rows.
    d.Canvas.Pen.Width = 2;
    stage_ = TStage::Triangle;
    d.DrawTriangle(d.A, d.B, d.C, d.Red, d.Green, d.Blue);

    d.Red = 0, d.Green = 0, d.Blue = 200;
    stage_ = TStage::Segment;
    lastPress_.P = P;  // kept for the fault's detail; the press is not completed yet
    lastPress_.Q = Q;
    lastPress_.kind = in.kind;
    lastPress_.U = in.U;
    lastPress_.V = in.V;
    lastPress_.degrees = in.degrees;
    if (keepBeforeImage_) beforeAxis_ = d.Bitmap;
    DrawTransformPoints(d, in);

    d.Red = 160, d.Green = 0, d.Blue = 160;
    stage_ = TStage::Matrix;
    TTransformSteps chain;
    TransformSteps(in, chain);
    if (in.kind == TTransform::Reflect) {
      // The reflection's chain is the very chain of AxialSymmetryMatrix, kept for showing it.
      TReflectionSteps steps;
      steps.theta = chain.theta;
      for (int k = 0; k < 5; ++k) steps.factors[k] = chain.factors[k], steps.partial[k] = chain.partial[k];
      steps_ = steps;
    }
    transformSteps_ = chain;
    const TMatrix3 M = chain.Matrix();
    stage_ = TStage::Transform;
    TransformTriangle(d.A, d.B, d.C, M, d.A1, d.B1, d.C1);
    stage_ = TStage::Image;
    if (keepBeforeImage_) beforeImage_ = d.Bitmap;
    d.DrawTriangle(d.A1, d.B1, d.C1, d.Red, d.Green, d.Blue);
    lastPress_.completed = true;
  });
}

std::optional<TField> TPanelLogic::RefusedField() const {
  return fault_ ? fault_->field : std::nullopt;
}

std::optional<TField> TPanelLogic::FieldOffThePicture(std::initializer_list<TField> fields) const {
  for (TField field : fields) {
    const bool across = field == TField::A1 || field == TField::B1 || field == TField::C1 ||
                        field == TField::P1 || field == TField::Q1 || field == TField::U1 || field == TField::V1;
    const TVector3& v = field == TField::A1 || field == TField::A2   ? draw_.A
                        : field == TField::B1 || field == TField::B2 ? draw_.B
                        : field == TField::C1 || field == TField::C2 ? draw_.C
                        : field == TField::P1 || field == TField::P2 ? lastPress_.P
                        : field == TField::Q1 || field == TField::Q2 ? lastPress_.Q
                        : field == TField::U1 || field == TField::U2 ? lastPress_.U
                                                                     : lastPress_.V;
    try {
      across ? draw_.ScreenX(v.x) : draw_.ScreenY(v.y);
    } catch (const EFloatFault&) {
      return field;
    }
  }
  return std::nullopt;
}

std::optional<std::string> TPanelLogic::FaultDetail() const {
  if (!fault_) return std::nullopt;
  using K = EFloatFault::Kind;
  const TFault& f = *fault_;
  // A sentence about a field: {field} is its name (A1), {text} its text.
  auto named = [this](const char* pattern, TField field) {
    return Format(pattern, {{"field", Info(field).name}, {"text", Text(field)}});
  };
  // Y2 is derived in the window's own six-byte numbers, whose range ends near 1.7e38.
  if (derivingY2_ && f.kind == K::Overflow) {
    // TRANSLATORS: why Y2 was not derived; {field} is a field's name (X1, X2, Y1), kept as it is, {text}
    // its text.
    if (f.field) return named(Tr("{field} = {text} is larger than the window's edges can be, about 1.7e38, so Y2 cannot be derived from it."), *f.field);
    return Tr("Y2 = Y1 + (X2 \u2212 X1) would be larger than the window's edges can be, about 1.7e38.");
  }
  switch (f.stage) {
    case TStage::Read:
      if (!f.field) break;
      if (!f.kind) {
        // TRANSLATORS: the explanation of a text that is no number. Where the language writes the
        // decimal comma, say so and write the examples with it (-2, 0,5 or 1,5e-3): both are read.
        return Tr("A number is written with digits, a sign, a point and an exponent if it needs them, "
                  "as -2, 0.5 or 1.5e-3 are.");
      }
      // TRANSLATORS: {field} is a field's name (A1), kept as it is, {text} its text.
      if (f.kind == K::Overflow) return named(Tr("{field} = {text} is larger than any number the program holds, about 1.8e308."), *f.field);
      break;
    case TStage::Scale:
      if (f.kind == K::DivisionByZero) {
        return draw_.X1 == draw_.X2 ? Tr("X1 and X2 are equal, so the window has no width.")
                                    : Tr("Y1 and Y2 are equal, so the window has no height.");
      }
      if (f.kind == K::Overflow) return Tr("The window is so small that its pixels per unit are more than any number holds.");
      break;
    case TStage::AxisX:
    case TStage::AxisY: {
      const bool x = f.stage == TStage::AxisX;
      if (f.kind == K::DivisionByZero)
        return Tr("X1 is greater than X2, so the window runs backwards: X1 is its left edge, X2 its right.");
      if (f.kind == K::InvalidOperation) {
        return x ? Tr("The x axis (y = 0) lies too far out to be drawn in a 32-bit picture.")
                 : Tr("The y axis (x = 0) lies too far out to be drawn in a 32-bit picture.");
      }
      if (!f.kind) {
        // Of the axis' two refusals only the one of the tick numbers names their bound, 2^62, which a
        // translation keeps as it is.
        return f.message.find("2^62") == std::string::npos
                   ? Tr("The ticks are a power of ten apart and at least three fit across the window: one this "
                        "wide would need too many of them.")
                   : Tr("The tick numbers count the ticks from 0: this window lies so far from 0 that they no "
                        "longer fit.");
      }
      break;
    }
    case TStage::Triangle:
    case TStage::Segment:
      if (f.kind == K::InvalidOperation) {
        const std::optional<TField> field =
            f.stage == TStage::Triangle
                ? FieldOffThePicture({TField::A1, TField::A2, TField::B1, TField::B2, TField::C1, TField::C2})
            : lastPress_.kind == TTransform::Reflections
                ? FieldOffThePicture({TField::P1, TField::P2, TField::Q1, TField::Q2, TField::U1, TField::U2, TField::V1, TField::V2})
                : FieldOffThePicture({TField::P1, TField::P2, TField::Q1, TField::Q2});
        // TRANSLATORS: {field} is a field's name (A1), kept as it is, {text} its text.
        if (field) return named(Tr("{field} = {text} lies too far out to be drawn in a 32-bit picture."), *field);
      }
      break;
    case TStage::Matrix: {
      const TPress& p = lastPress_;
      const bool pq = p.P.x == p.Q.x && p.P.y == p.Q.y;
      if (f.kind == K::InvalidOperation && pq) {
        if (p.kind == TTransform::Translate) return Tr("P and Q are the same point, so they fix no vector.");
        return Tr("P and Q are the same point, so they fix no axis.");
      }
      if (f.kind == K::InvalidOperation && p.kind == TTransform::Reflections && p.U.x == p.V.x && p.U.y == p.V.y)
        return Tr("U and V are the same point, so they fix no second axis.");
      if (f.kind == K::DivisionByZero && p.kind == TTransform::Dilate)
        return Tr("A dilation by the factor 0 has no inverse: it would shrink the whole triangle to the point P.");
      break;
    }
    case TStage::Transform:
      if (f.kind == K::Overflow) {
        if (lastPress_.kind != TTransform::Reflect) return Tr("The image lies beyond the largest number the program holds.");
        return Tr("The mirror image lies beyond the largest number the program holds.");
      }
      break;
    case TStage::Image:
      if (f.kind == K::InvalidOperation) {
        for (const auto& [name, v] : {std::pair{"A", draw_.A1}, std::pair{"B", draw_.B1}, std::pair{"C", draw_.C1}}) {
          try {
            draw_.ScreenX(v.x);
            draw_.ScreenY(v.y);
          } catch (const EFloatFault&) {
            // TRANSLATORS: {point} is a vertex's name, A, B or C.
            return Format(lastPress_.kind == TTransform::Reflect ? Tr("The mirror image of {point} lies too far out to be drawn in a 32-bit picture.")
                                                                 : Tr("The image of {point} lies too far out to be drawn in a 32-bit picture."),
                          {{"point", name}});
          }
        }
      }
      break;
    case TStage::Done:
      break;
  }
  return std::nullopt;
}

void TPanelLogic::Forget() {
  lastPress_ = TPress{};
  steps_.reset();
  transformSteps_.reset();
  beforeImage_.reset();
  beforeAxis_.reset();
  fault_.reset();
  reading_.reset();
  stage_ = TStage::Done;
  draw_.Bitmap.SetSize(draw_.Width(), draw_.Height());
}

void TPanelLogic::Exit() {
  host_.HideDrawWindow();
  host_.Halt(0);
}

}  // namespace tarvelo
