// The steps of every transformation as the Steps window writes them: a line for each factor, M, the
// images, and for two reflections what they make.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "control_panel/fields.h"
#include "control_panel/transform_steps_text.h"
#include "interaction/interaction.h"

namespace tarvelo {
namespace {

using F = TField;

// The steps after a press of these texts over the defaults.
std::string Steps(std::initializer_list<std::pair<TField, const char*>> texts, TNumbers numbers = TNumbers::Exact,
                  bool latex = false) {
  // A fresh host and interaction on each call, so nothing carries over between calls. The numbers
  // mode is set after the press, so the same press is written in the mode asked for.
  TPanelHost host;
  TInteraction core{host};
  for (const auto& [field, text] : texts) core.SetText(field, text);
  core.Do(TCommand::Start);
  core.SetNumbers(numbers);
  return latex ? core.StepsLatex() : core.StepsText();
}

TEST(TransformStepsText, ATranslationWholly) {
  // From A1 = (1, 5/2), the default A is (1 − 3, 5/2 + 7/2) = (−2, 6). Matrix columns are
  // right-aligned to their widest entry, as "-7/2" pads the zeros above it.
  EXPECT_EQ(Steps({{F::Transform, "translate"}, {F::P1, "1"}, {F::P2, "2"}, {F::Q1, "4"}, {F::Q2, "-1.5"}}),
            "Vector Q \u2212 P = (3, -7/2)\n"
            "Row vectors: v\u2032 = v \u00b7 M, so the left factor acts first.\n\n"
            "T(Q \u2212 P), move by the vector from P to Q:\n"
            "  [ 1    0 0 ]\n"
            "  [ 0    1 0 ]\n"
            "  [ 3 -7/2 1 ]\n"
            "M = T(Q \u2212 P):\n"
            "  [ 1    0 0 ]\n"
            "  [ 0    1 0 ]\n"
            "  [ 3 -7/2 1 ]\n\n"
            "A \u00b7 M = A1 = (1, 5/2, 1)\n"
            "B \u00b7 M = B1 = (1, -7/2, 1)\n"
            "C \u00b7 M = C1 = (8, -3/2, 1)\n");
}

// Each listed line only has to occur somewhere in the text. With the default C = (5, 2), turning
// by 30 gives (5·0.866 − 1, 2.5 + 2·0.866) ≈ (3.33, 4.232), which has no single-root form and so
// is rounded.
TEST(TransformStepsText, EveryKindHasItsChainAndImages) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<TField, const char*>> texts;
    std::initializer_list<const char*> lines;  // each found in the steps
  } cases[] = {
      {"rotation by 90",
       {{F::Transform, "rotate"}, {F::P1, "1"}, {F::P2, "1"}, {F::A1, "2"}, {F::A2, "1"}},
       {"Angle \u03b1 = 90\u00b0\ncos \u03b1 = 0, sin \u03b1 = 1\n", "R(\u03b1), turn by \u03b1 about the origin:\n",
        "M = T(\u2212P) \u00b7 R(\u03b1) \u00b7 T(P):\n", "A \u00b7 M = A1 = (1, 2, 1)\n"}},
      {"rotation by 30: a root, and what no one root holds rounded",
       {{F::Transform, "rotate"}, {F::Angle, "30"}, {F::P1, "0"}, {F::P2, "0"}, {F::A1, "2"}, {F::A2, "0"}},
       {"cos \u03b1 = \u221a3/2, sin \u03b1 = 1/2\n", "  [ \u221a3/2  1/2 0 ]\n", "A \u00b7 M = A1 = (\u221a3, 1, 1)\n",
        "B \u00b7 M = B1 = (-\u221a3, -1, 1)\n", "C \u00b7 M = C1 = (\u22483.33, \u22484.232, 1)\n", "\n\u2248: rounded, a number of more than 30 digits or one that is no fraction times one square root.\n"}},
      {"half turn",
       {{F::Transform, "halfturn"}, {F::P1, "1"}, {F::P2, "2"}},
       {"cos 180\u00b0 = -1, sin 180\u00b0 = 0\n", "R(180\u00b0), turn by a half turn about the origin:\n",
        "M = T(\u2212P) \u00b7 R(180\u00b0) \u00b7 T(P):\n", "A \u00b7 M = A1 = (4, -2, 1)\n"}},
      {"dilation by a fraction",
       {{F::Transform, "dilate"}, {F::Factor, "0.5"}, {F::P1, "0"}, {F::P2, "0"}},
       {"Factor k = 1/2\n", "D(k), stretch by k from the origin:\n", "A \u00b7 M = A1 = (-1, 3, 1)\n"}},
      {"glide",
       {{F::Transform, "glide"}, {F::P1, "0"}, {F::P2, "0"}, {F::Q1, "2"}, {F::Q2, "0"}},
       {"Axis angle \u03b8 = arctan(0) \u2248 0 rad \u2248 0\u00b0\n", "Vector Q \u2212 P = (2, 0)\n",
        "S, reflect in the x axis:\n", "M = T(\u2212P) \u00b7 R(\u2212\u03b8) \u00b7 S \u00b7 R(\u03b8) \u00b7 T(P) \u00b7 T(Q \u2212 P):\n",
        "A \u00b7 M = A1 = (0, -6, 1)\n"}},
      {"two reflections",
       {{F::Transform, "reflections"}, {F::P1, "0"}, {F::P2, "0"}, {F::Q1, "1"}, {F::Q2, "0"}, {F::U1, "0"},
        {F::U2, "0"}, {F::V1, "1"}, {F::V2, "1"}},
       {"Axis UV angle \u03c6 = arctan(1) \u2248 0.7854 rad \u2248 45\u00b0\ncos \u03c6 = \u221a2/2, sin \u03c6 = \u221a2/2\n",
        "T(\u2212U), move U to the origin:\n", "R(\u2212\u03c6), turn the axis UV onto the x axis:\n",
        "A \u00b7 M = A1 = (-6, -2, 1)\n",
        "\nThe two reflections make a rotation about O = (0, 0), where the axes cross, by twice the angle \u03c6 from "
        "PQ to UV: 2\u03c6 = 90\u00b0, cos 2\u03c6 = 0, sin 2\u03c6 = 1.\n"}},
  };
  // Glide check: A = (−2, 6) reflected in the x axis is (−2, −6), and moving it by (2, 0) gives
  // (0, −6).
  for (const Case& c : cases) {
    const std::string text = Steps(c.texts);
    for (const char* line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << c.what << ": " << line << "\n" << text;
  }
}

// The default PQ has slope 7/8. A UV of x = 1 makes φ = 90° − θ, so cos 2φ = −cos 2θ = −(64 −
// 49)/113 = −15/113 and sin 2φ = 2·56/113 = 112/113. A UV of direction (8, 7) is parallel to PQ,
// and (13, 15) to (5, 8) lies on it.
TEST(TransformStepsText, TwoReflectionsSayWhatTheyMake) {
  struct Case {
    const char* uv[4];
    const char* sentence;
  } cases[] = {
      {{"1", "0", "1", "1"},
       "The two reflections make a rotation about O = (1, 9/2), where the axes cross, by twice the angle \u03c6 from PQ to "
       "UV: 2\u03c6 \u2248 97.63\u00b0, cos 2\u03c6 = -15/113, sin 2\u03c6 = 112/113."},
      {{"3", "1", "11", "8"}, "The two reflections make a translation by (588/113, -672/113), twice the vector from PQ to UV."},
      {{"13", "15", "5", "8"},
       "The two reflections make the identity: PQ and UV are one line, and every point stays where it is."},
  };
  for (const Case& c : cases) {
    const auto texts = {std::pair{F::Transform, "reflections"}, std::pair{F::U1, c.uv[0]}, std::pair{F::U2, c.uv[1]},
                        std::pair{F::V1, c.uv[2]}, std::pair{F::V2, c.uv[3]}};
    // The second call to Steps only writes the text into the failure message.
    EXPECT_NE(Steps(texts).find(c.sentence), std::string::npos) << Steps(texts);
  }
  // In the numbers as computed the Doubles decide, and say it in their own digits.
  const std::string computed = Steps({{F::Transform, "reflections"}, {F::U1, "1"}, {F::U2, "0"}, {F::V1, "1"}, {F::V2, "1"}},
                                     TNumbers::Rounded);
  // Rounded mode writes 9/2 as 4.5 and −15/113 as ≈ −0.1327, found from the Doubles rather than
  // the exact values.
  EXPECT_NE(computed.find("rotation about O = (1, 4.5)"), std::string::npos) << computed;
  EXPECT_NE(computed.find("cos 2\u03c6 \u2248 -0.1327"), std::string::npos) << computed;
  const std::string latex = Steps({{F::Transform, "reflections"}, {F::U1, "1"}, {F::U2, "0"}, {F::V1, "1"}, {F::V2, "1"}},
                                  TNumbers::Exact, true);
  EXPECT_NE(latex.find("$O = (1, \\frac{9}{2})$"), std::string::npos) << latex;
  EXPECT_NE(latex.find("$\\cos 2\\varphi = -\\frac{15}{113}$"), std::string::npos) << latex;
}

TEST(TransformStepsText, LatexAndComputedNumbersAndAFault) {
  const std::string latex = Steps({{F::Transform, "rotate"}, {F::Angle, "45"}}, TNumbers::Exact, true);
  // The LaTeX text must begin with the amsmath comment line, since rfind at position 0 tests only
  // for a prefix.
  EXPECT_EQ(latex.rfind("% needs \\usepackage{amsmath}\n", 0), 0u);
  EXPECT_NE(latex.find("\\[ \\cos\\alpha = \\frac{\\sqrt{2}}{2}, \\quad \\sin\\alpha = \\frac{\\sqrt{2}}{2} \\]\n"),
            std::string::npos) << latex;
  EXPECT_NE(latex.find("\\[ M = T(-P)\\,R(\\alpha)\\,T(P) = \\begin{bmatrix}"), std::string::npos) << latex;
  const std::string computed = Steps({{F::Transform, "rotate"}, {F::Angle, "45"}}, TNumbers::AsComputed);
  EXPECT_NE(computed.find("cos \u03b1 = 0.7071067811865476, sin \u03b1 = 0.7071067811865476\n"), std::string::npos) << computed;
  // A factor of 0 ends the press before its chain: the report follows.
  const std::string fault = Steps({{F::Transform, "dilate"}, {F::Factor, "0"}});
  EXPECT_EQ(fault.rfind("The press ended before the transformation was computed.\n\n", 0), 0u) << fault;
  // The reflection after another kind is the reflection's own.
  TPanelHost host;
  TInteraction core{host};
  // One interaction goes through rotate and then reflect, and the text must start with the
  // reflection's own axis angle, with nothing left over from the rotation.
  core.SetNumbers(TNumbers::Exact);
  const std::string reflection = core.StepsText();
  core.SetText(F::Transform, "rotate");
  core.Do(TCommand::Start);
  core.SetText(F::Transform, "reflect");
  core.Do(TCommand::Start);
  EXPECT_EQ(core.StepsText().rfind("Axis angle \u03b8 = arctan(7/8)", 0), 0u) << core.StepsText();
}

}  // namespace
}  // namespace tarvelo
