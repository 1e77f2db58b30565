/*
 * Writes the steps of the last transformation press as plain text or as LaTeX. The output gives a
 * header with the angles, vector or factor, then each factor's matrix and what it does, the
 * product M written as its chain of names, each vertex times M, and for two reflections a sentence
 * on what their product is. Numbers come from the exact steps when the caller passes steps of the
 * press's kind; otherwise they are the Doubles the press computed. Each call builds one TWriter
 * that records whether any number was rounded, so the rounded note can be added only after
 * everything else is written.
 */
#include "control_panel/transform_steps_text.h"

#include <array>
#include <cmath>
#include <string_view>

#include "control_panel/steps_writer.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

// name is matched against the names a TTransformSteps stores; latex is its LaTeX form; what is an
// untranslated description.
struct TFactorWhat {
  std::string_view name;
  const char* latex;
  const char* what;
};

// Every factor's name in a chain, its LaTeX and what it does.
constexpr TFactorWhat kWhat[] = {
    {"T(\u2212P)", "T(-P)", N_("move P to the origin")},
    {"T(P)", "T(P)", N_("move back")},
    {"R(\u2212\u03b8)", "R(-\\theta)", N_("turn the axis onto the x axis")},
    {"R(\u03b8)", "R(\\theta)", N_("turn back")},
    {"S", "S", N_("reflect in the x axis")},
    {"T(Q \u2212 P)", "T(Q - P)", N_("move by the vector from P to Q")},
    {"R(\u03b1)", "R(\\alpha)", N_("turn by \u03b1 about the origin")},
    {"R(180\u00b0)", "R(180^\\circ)", N_("turn by a half turn about the origin")},
    {"D(k)", "D(k)", N_("stretch by k from the origin")},
    {"T(\u2212U)", "T(-U)", N_("move U to the origin")},
    {"R(\u2212\u03c6)", "R(-\\varphi)", N_("turn the axis UV onto the x axis")},
    {"R(\u03c6)", "R(\\varphi)", N_("turn back")},
    {"T(U)", "T(U)", N_("move back")},
};

// The string_view compares by content. A name missing from kWhat yields empty strings rather than
// failing.
const TFactorWhat& What(const char* name) {
  for (const TFactorWhat& w : kWhat)
    if (w.name == name) return w;
  static const TFactorWhat unknown{"", "", ""};
  return unknown;
}

// A rotation's steps round what no fraction times one root holds, as well as the long numbers.
const char* const kRoundedNote = N_("\u2248: rounded, a number of more than 30 digits or one that is no fraction times one square root.");

// A lasting 1 for the rational surds, such as slopes, vectors, degrees and stage 0, since the
// writer takes the root by reference.
const TBigNatural& One() {
  static const TBigNatural one(1);
  return one;
}

// A surd in the writer's numbers: exactly, or its Double as computed.
std::string Number(TWriter& w, const TSurd& s, const TBigNatural& n) {
  // Exact mode writes the surd under root n; any other mode writes its Double as the writer's
  // numbers do.
  return w.Exact() ? w.Surd(s, n) : w.Computed(SurdValue(s, n));
}
std::string NumberIs(TWriter& w, const TSurd& s, const TBigNatural& n) {
  return w.Exact() ? w.SurdIs(s, n) : w.ComputedIs(SurdValue(s, n));
}

std::string Pair(const std::string& x, const std::string& y) {
  return "(" + x + ListSeparator() + y + ")";
}

// A number RoundedText wrote, in the language's way, as text or as LaTeX.
std::string Local(const std::string& machine, bool latex) {
  // With a decimal point, the machine text goes into LaTeX unchanged; only a decimal comma is
  // rewritten.
  if (!latex) return LocalNumber(machine);
  return std::string_view(DecimalSeparator()) == "," ? LatexNumber(machine) : machine;
}

// The angle of an axis and its cosine and sine, as the reflection's steps write them.
// `axis` is its heading, translated.
std::string AxisLines(TWriter& w, const std::string& axis, const char* symbol, const char* latexSymbol,
                      const TExactAngle* exact, double theta) {
  // In exact mode exact is dereferenced, so it must not be null; Header passes a non-null angle
  // whenever the writer is exact. The radian and degree values are always shown rounded from
  // theta.
  std::string out;
  if (w.Latex()) {
    const std::string s = latexSymbol;
    if (w.Exact()) {
      // A missing slope means a vertical axis, whose angle is written as 90°.
      out += exact->slope ? "\\[ " + s + " = \\arctan " + w.Surd(*exact->slope, One()) + " \\approx " +
                                LatexNumber(RoundedText(theta)) + " \\text{ rad} \\approx " +
                                LatexNumber(RoundedText(Degrees(theta))) + "^\\circ \\]\n"
                          : "\\[ " + s + " = 90^\\circ \\]\n";
      out += "\\[ \\cos" + s + w.SurdIs(exact->cos, exact->n) + ", \\quad \\sin" + s + w.SurdIs(exact->sin, exact->n) +
             " \\]\n";
    } else {
      out += "\\[ " + s + w.ComputedIs(theta) + " \\text{ rad}" + w.ComputedIs(Degrees(theta)) + "^\\circ \\]\n";
    }
    return out;
  }
  const std::string name = axis + " " + symbol;
  if (w.Exact()) {
    const TSurd* slope = exact->slope ? &*exact->slope : nullptr;
    // In text an exact slope is written as its rational's text; a rounded one goes through the
    // writer, which marks the steps as rounded.
    out += name + (slope ? " = arctan(" + (slope->rounded ? w.Surd(*slope, One()) : slope->r.Text()) + ") \u2248 " +
                               LocalNumber(RoundedText(theta)) + " rad \u2248 " + LocalNumber(RoundedText(Degrees(theta))) + "\u00b0\n"
                         : " = " + std::string(Tr("90\u00b0 (a vertical axis)")) + "\n");
    out += std::string("cos ") + symbol + w.SurdIs(exact->cos, exact->n) + ListSeparator() + "sin " + symbol +
           w.SurdIs(exact->sin, exact->n) + "\n";
  } else {
    out += name + w.ComputedIs(theta) + " rad" + w.ComputedIs(Degrees(theta)) + "\u00b0\n";
  }
  return out;
}

// What the transformation is made of, before its factors.
std::string Header(TWriter& w, const TTransformSteps& s, const TExactTransformSteps* e) {
  // Whenever w.Exact() is true, e is non-null: Steps builds w with exactKnown = e != nullptr, and
  // without that TWriter turns Exact into AsComputed.
  const bool latex = w.Latex();
  auto line = [latex](const std::string& text) { return latex ? "\\[ " + text + " \\]\n" : text + "\n"; };
  auto vector = [&](int k) {
    // The vector is the bottom row of factor k, where a translation keeps its x and y.
    const std::string x = w.Exact() ? w.Surd(e->factors[k][2][0], One()) : w.Computed(s.factors[k].m[2][0]);
    const std::string y = w.Exact() ? w.Surd(e->factors[k][2][1], One()) : w.Computed(s.factors[k].m[2][1]);
    // TRANSLATORS: a heading of the steps, before the formula "Q − P = (3, 2)".
    return line((latex ? std::string("Q - P = ") : std::string(Tr("Vector")) + " Q \u2212 P = ") + Pair(x, y));
  };
  switch (s.kind) {
    case TTransform::Reflect:
      return "";
    case TTransform::Translate:
      // A translation's chain has one factor, T(Q − P), at index 0.
      return vector(0);
    case TTransform::Rotate: {
      const char* a = latex ? "\\alpha" : "\u03b1";
      if (w.Exact()) {
        // TRANSLATORS: a heading of the steps, before the rotation's angle "α = 90°".
        const std::string degrees = e->degrees ? line((latex ? std::string() : std::string(Tr("Angle")) + " ") + a + w.SurdIs(*e->degrees, One()) +
                                                      (latex ? "^\\circ" : "\u00b0"))
                                               : "";
        return degrees + line(std::string(latex ? "\\cos" : "cos ") + a + w.SurdIs(e->angle.cos, e->angle.n) +
                    (latex ? std::string(", \\quad \\sin") : ListSeparator() + std::string("sin ")) + a +
                    w.SurdIs(e->angle.sin, e->angle.n));
      }
      // Factor 1 is R(α), between the two translations about P, and its first row holds cos and
      // sin.
      return line(std::string(latex ? "\\cos" : "cos ") + a + w.ComputedIs(s.factors[1].m[0][0]) +
                  (latex ? std::string(", \\quad \\sin") : ListSeparator() + std::string("sin ")) + a +
                  w.ComputedIs(s.factors[1].m[0][1]));
    }
    case TTransform::HalfTurn:
      return line(latex ? std::string("\\cos 180^\\circ = -1, \\quad \\sin 180^\\circ = 0")
                        : "cos 180\u00b0 = -1" + std::string(ListSeparator()) + "sin 180\u00b0 = 0");
    case TTransform::Dilate:
      // TRANSLATORS: a heading of the steps, before the dilation's factor "k = 2".
      return line((latex ? std::string("k") : std::string(Tr("Factor")) + " k") +
                  (w.Exact() ? w.SurdIs(e->factors[1][0][0], One()) : w.ComputedIs(s.factors[1].m[0][0])));
    case TTransform::Glide:
      // The glide's translation is factor 5, after the reflection's five factors 0 to 4.
      return AxisLines(w, Tr("Axis angle"), "\u03b8", "\\theta", w.Exact() ? &e->angle : nullptr, s.theta) + vector(5);
    case TTransform::Reflections:
      // TRANSLATORS: headings of the steps, each before the formula of its axis's angle.
      return AxisLines(w, Tr("Axis PQ angle"), "\u03b8", "\\theta", w.Exact() ? &e->angle : nullptr, s.theta) +
             AxisLines(w, Tr("Axis UV angle"), "\u03c6", "\\varphi", w.Exact() ? &e->angle2 : nullptr, s.theta2);
  }
  return "";
}

std::string Chain(const TTransformSteps& s, bool latex) {
  std::string out;
  for (int k = 0; k < s.count; ++k) {
    if (k) out += latex ? "\\," : " \u00b7 ";
    // The text names are written as stored; the LaTeX ones are looked up in kWhat.
    out += latex ? What(s.names[k]).latex : s.names[k];
  }
  return out;
}

// The images' coordinates: x and y each.
std::array<std::array<std::string, 2>, 3> Images(TWriter& w, const TDraw2D& draw, const TExactTransformSteps* e) {
  std::array<std::array<std::string, 2>, 3> out;
  const TVector3 images[3] = {draw.A1, draw.B1, draw.C1};
  for (int v = 0; v < 3; ++v) {
    if (w.Exact()) {
      out[v] = {w.Surd(e->images[v][0], e->imageRoot), w.Surd(e->images[v][1], e->imageRoot)};
    } else {
      // Row is given w as well, so in Rounded mode an x of 1e-17 next to a y of 5 is written as 0.
      const auto row = w.Row({images[v].x, images[v].y, images[v].w});
      out[v] = {row[0], row[1]};
    }
  }
  return out;
}

std::string Steps(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                  TNumbers numbers, const TExactTransformSteps* exact, bool latex) {
  const std::optional<TTransformSteps>& steps = logic.LastTransformSteps();
  // In LaTeX the note goes into TeX comments at the top; plain text gets it after the header.
  std::string out = latex ? "% needs \\usepackage{amsmath}\n% " + std::string(Tr(kStepsNote)) + "\n" : "";
  if (!steps) {
    // Without steps, only this sentence and the report are written.
    out += Tr("The press ended before the transformation was computed.");
    if (report) out += latex ? " " + LatexText(*report) : "\n\n" + *report;
    return out + "\n";
  }
  const TTransformSteps& s = *steps;
  // Exact steps of another kind than the last press are ignored, and the press's Doubles are shown
  // instead.
  const TExactTransformSteps* e = exact && exact->kind == s.kind ? exact : nullptr;
  TWriter w(numbers, e != nullptr, latex);
  out += Header(w, s, e);
  if (!latex) out += std::string(Tr(kStepsNote)) + "\n\n";
  for (int k = 0; k < s.count; ++k) {
    // Each factor is written under its own root, from factorRoots.
    const TCells cells = w.Exact() ? w.Cells(e->factors[k], e->factorRoots[k]) : w.Cells(s.factors[k]);
    out += latex ? "\\[ " + std::string(What(s.names[k]).latex) + " = " + LatexMatrix(cells) + " \\]\n"
                 : std::string(s.names[k]) + ", " + Tr(What(s.names[k]).what) + ":\n" + Matrix(cells);
  }
  const TCells m = w.Exact() ? w.Cells(e->M, e->mRoot) : w.Cells(s.Matrix());
  out += latex ? "\\[ M = " + Chain(s, true) + " = " + LatexMatrix(m) + " \\]\n"
               : "M = " + Chain(s, false) + ":\n" + Matrix(m) + "\n";
  // The vertex lines are written only when the press completed.
  if (logic.LastPress().completed) {
    const auto images = Images(w, draw, e);
    const TVector3 vertices[3] = {draw.A, draw.B, draw.C};
    const char* names[3] = {"A", "B", "C"};
    for (int v = 0; v < 3; ++v) {
      if (!latex) {
        out += std::string(names[v]) + " \u00b7 M = " + names[v] + "1 = (" + images[v][0] + ListSeparator() + images[v][1] +
               ListSeparator() + "1)\n";
        continue;
      }
      // In exact mode the vertex row is stage 0, which has root 1.
      const auto row = w.Exact() ? std::array<std::string, 3>{w.Surd(e->stages[0][v][0], One()), w.Surd(e->stages[0][v][1], One()), "1"}
                                 : w.Row({vertices[v].x, vertices[v].y, vertices[v].w});
      out += "\\[ " + std::string(names[v]) + " \\cdot M = \\begin{bmatrix} " + row[0] + " & " + row[1] + " & " + row[2] +
             " \\end{bmatrix} M = \\begin{bmatrix} " + images[v][0] + " & " + images[v][1] +
             " & 1 \\end{bmatrix} = " + names[v] + "_1 \\]\n";
    }
  }
  if (s.kind == TTransform::Reflections) {
    // Without exact steps, the product is recomputed from the press's Double coordinates.
    const std::optional<TReflectionsProduct> product = e ? e->product : PressedReflectionsProduct(logic.LastPress());
    if (product) {
      out += "\n" + ReflectionsProductSentence(*product, numbers, e != nullptr, latex) + "\n";
    }
  }
  // The note comes last because RoundedAny becomes true only while the numbers above are written.
  if (w.RoundedAny()) out += latex ? "% " + std::string(Tr(kRoundedNote)) + "\n" : "\n" + std::string(Tr(kRoundedNote)) + "\n";
  if (report) out += latex ? LatexText(*report) + "\n" : "\n" + *report + "\n";
  return out;
}

}  // namespace

std::string TransformStepsText(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                               TNumbers numbers, const TExactTransformSteps* exact) {
  // Plain text.
  return Steps(draw, logic, report, numbers, exact, false);
}

std::string TransformStepsLatex(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                                TNumbers numbers, const TExactTransformSteps* exact) {
  // LaTeX, for amsmath.
  return Steps(draw, logic, report, numbers, exact, true);
}

std::string ReflectionsProductSentence(const TReflectionsProduct& p, TNumbers numbers, bool exact, bool latex) {
  // This writer has no root of its own, so every surd here is written with One() explicitly.
  TWriter w(numbers, exact, latex);
  const TBigNatural& one = One();
  // In LaTeX the formulas are in math mode, the words around them in text.
  auto math = [latex](const std::string& formula) { return latex ? "$" + formula + "$" : formula; };
  // Identity and translation return at once; a rotation falls through to the sentence below.
  switch (p.kind) {
    case TReflectionsProduct::TKind::Identity:
      // TRANSLATORS: the steps' last sentence; {pq} and {uv} are the axes' names, PQ and UV.
      return Format(Tr("The two reflections make the identity: {pq} and {uv} are one line, and every point stays where it is."),
                    {{"pq", math("PQ")}, {"uv", math("UV")}});
    case TReflectionsProduct::TKind::Translation:
      // TRANSLATORS: {vector} is the translation's vector, "(4, 0)"; {pq} and {uv} the axes' names.
      return Format(Tr("The two reflections make a translation by {vector}, twice the vector from {pq} to {uv}."),
                    {{"vector", math(Pair(Number(w, p.vector[0], one), Number(w, p.vector[1], one)))},
                     {"pq", math("PQ")},
                     {"uv", math("UV")}});
    case TReflectionsProduct::TKind::Rotation:
      break;
  }
  const char* phi = latex ? "\\varphi" : "\u03c6";
  const std::string twice = std::string("2") + phi;
  // A whole number of degrees gets "=", and any other gets "≈": 2φ = 90° but 2φ ≈ 63.43°.
  const bool whole = p.degrees == std::round(p.degrees);
  const std::string approximately = latex ? " \\approx " : " \u2248 ";
  // TRANSLATORS: the steps' last sentence; {centre} is "O = (1, 1/2)", {phi} the angle's name φ, {pq} and {uv}
  // the axes' names, {angle}, {cos} and {sin} formulas: "2φ = 90°", "cos 2φ = 0", "sin 2φ = 1".
  return Format(Tr("The two reflections make a rotation about {centre}, where the axes cross, by twice the angle {phi} "
                   "from {pq} to {uv}: {angle}, {cos}, {sin}."),
                {{"centre", math("O = " + Pair(Number(w, p.centre[0], one), Number(w, p.centre[1], one)))},
                 {"phi", math(phi)},
                 {"pq", math("PQ")},
                 {"uv", math("UV")},
                 {"angle", math(twice + (whole ? " = " : approximately) + Local(RoundedText(p.degrees), latex) +
                                (latex ? "^\\circ" : "\u00b0"))},
                 {"cos", math((latex ? "\\cos " : "cos ") + twice + NumberIs(w, p.cos, one))},
                 {"sin", math((latex ? "\\sin " : "sin ") + twice + NumberIs(w, p.sin, one))}});
}

std::optional<TReflectionsProduct> PressedReflectionsProduct(const TPress& press) {
  // Each input has only its value set, so the product is worked out from the press's Doubles.
  auto input = [](double value) {
    TInput in;
    in.value = value;
    return in;
  };
  return ReflectionsProduct(input(press.P.x), input(press.P.y), input(press.Q.x), input(press.Q.y), input(press.U.x),
                            input(press.U.y), input(press.V.x), input(press.V.y));
}

}  // namespace tarvelo
