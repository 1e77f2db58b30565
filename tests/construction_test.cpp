// Construction files: what a file means, what is refused and why, and that what the program writes reads
// back to the same picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "control_panel/construction.h"
#include "control_panel/link.h"
#include "control_panel/fault_report.h"
#include "numeric/fault.h"
#include "press_reference.h"

namespace tarvelo {
namespace {

// Runs ReadConstruction under the fixed name lesson.tarvelo and returns the message of the
// EInputError it throws, or an empty string when the bytes are taken. An expected "" therefore
// means the file was accepted, which is how the largest-file boundary is checked. Any other
// exception type is not caught here, so the test fails on it.
std::string Refusal(std::string_view bytes) {
  try {
    ReadConstruction(bytes, "lesson.tarvelo");
  } catch (const EInputError& e) {
    return e.what();
  }
  return "";
}

// One accepted file: a name for the test, the bytes as read, and the pairs expected in the order
// the file gives them.
struct TGoodFile {
  const char* what;
  std::string bytes;
  TFieldTexts texts;
};

// The fixture only carries the parameter, so each TGoodFile below becomes one instance of
// GivesItsPairsInOrder.
class GoodFile : public ::testing::TestWithParam<TGoodFile> {};

TEST_P(GoodFile, GivesItsPairsInOrder) {
  // The whole TFieldTexts is compared, so the order of the pairs and each text's exact bytes,
  // including the spaces kept around a value, must match.
  EXPECT_EQ(ReadConstruction(GetParam().bytes, "lesson.tarvelo"), GetParam().texts);
}

// Two of the cases below have no header line and are still read, since they are read under a
// .tarvelo name. In the last case, the spaces around the field name and the trailing CR go while
// the spaces around " 2,5 " stay, and only the first '=' splits a line, so C1 keeps a text that
// ends in '='.
INSTANTIATE_TEST_SUITE_P(
    Files, GoodFile,
    ::testing::Values(
        TGoodFile{"the header alone", "# tarvelo construction\n", {}},
        TGoodFile{"comments and blank lines",
                  "# tarvelo construction\n\n   # indented comment\n \t\nA1=3\n#B1=4\n",
                  {{TField::A1, "3"}}},
        TGoodFile{"partial, in any order",
                  "Q2=7\nX1=-10\nA2=1.5e-3",
                  {{TField::Q2, "7"}, {TField::X1, "-10"}, {TField::A2, "1.5e-3"}}},
        TGoodFile{"all 13",
                  "A1=-2\nA2=6\nB1=-2\nB2=0\nC1=5\nC2=2\nX1=-5\nX2=6\nY1=-1\nP1=-3\nP2=1\nQ1=5\nQ2=8\n",
                  {{TField::A1, "-2"},
                   {TField::A2, "6"},
                   {TField::B1, "-2"},
                   {TField::B2, "0"},
                   {TField::C1, "5"},
                   {TField::C2, "2"},
                   {TField::X1, "-5"},
                   {TField::X2, "6"},
                   {TField::Y1, "-1"},
                   {TField::P1, "-3"},
                   {TField::P2, "1"},
                   {TField::Q1, "5"},
                   {TField::Q2, "8"}}},
        // From an editor on another system; a text kept as it stands, even one that is not a number.
        TGoodFile{"byte order mark, CR LF, spaces",
                  "\xEF\xBB\xBF# made elsewhere\r\n A1 = 2,5 \r\nB2=abc\r\nC1=\xC3\xA9=\r\n",
                  {{TField::A1, " 2,5 "}, {TField::B2, "abc"}, {TField::C1, "\xC3\xA9="}}}),
    [](const auto& test) {
      // gtest test names may hold only letters, digits and '_', so every other character becomes
      // '_': "all 13" gives "all_13" and "partial, in any order" gives "partial__in_any_order".
      std::string name = test.param.what;
      // The cast keeps bytes above 127 from reaching std::isalnum as negative values, which the
      // standard leaves undefined.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(Construction, RefusalsNameTheFileTheLineAndWhy) {
  struct Case {
    std::string bytes, message;
  } cases[] = {
      {"A1=1\nZ1=2\n",
       "Could not open lesson.tarvelo: line 2: 'Z1' is not a field; the fields are A1 A2 B1 B2 C1 C2 X1 X2 "
       "Y1 "
       "P1 P2 Q1 Q2"},
      {"a1=2",
       "Could not open lesson.tarvelo: line 1: 'a1' is not a field; the fields are A1 A2 B1 B2 C1 C2 "
       "X1 X2 Y1 P1 P2 Q1 Q2"},
      {"=2",
       "Could not open lesson.tarvelo: line 1: '' is not a field; the fields are A1 A2 B1 B2 C1 C2 X1 X2 "
       "Y1 P1 P2 Q1 Q2"},
      {"# c\nY2=10\n",
       "Could not open lesson.tarvelo: line 2: Y2 is derived from X1, X2 and Y1, not kept in a "
       "construction"},
      {"A1=1\n\nA1 3\n",
       "Could not open lesson.tarvelo: line 3: a line is FIELD=TEXT, and this one has no '=' in it"},
      {"X1=1\nA1=2\nX1=3\n", "Could not open lesson.tarvelo: line 3: X1 is given twice, first on line 1"},
      {std::string(kMaxConstructionBytes + 1, '#'),
       "Could not open lesson.tarvelo: it is larger than 64 KiB"},
      {"", "Could not open lesson.tarvelo: the file is empty"},  // most often a save that failed
      {"A1=1\r2\n", "Could not open lesson.tarvelo: line 1: the text holds a control character"},
      {"A1=1\nA2=\xFF\n", "Could not open lesson.tarvelo: line 2: the text is not UTF-8"},
      {"A1=\xC0\xAF", "Could not open lesson.tarvelo: line 1: the text is not UTF-8"},       // overlong '/'
      {"# \xED\xA0\x80\n", "Could not open lesson.tarvelo: line 1: the text is not UTF-8"},  // a surrogate
      {"A1=\xF4\x90\x80\x80",
       "Could not open lesson.tarvelo: line 1: the text is not UTF-8"},                       // past U+10FFFF
      {"A1=1\nA2=\xE2\x82", "Could not open lesson.tarvelo: line 2: the text is not UTF-8"},  // cut short
      // The view's lines are read as strictly as the fields.
      {"A1=1\nlabels=yes\n", "Could not open lesson.tarvelo: line 2: labels 'yes' is neither on nor off"},
      {"stage=11\n", "Could not open lesson.tarvelo: line 1: the stage '11' is not a whole number from 0 to 10"},
      {"stage=6\n", "Could not open lesson.tarvelo: line 1: the stage 6 is beyond the 5 factors of transform=reflect"},
      {"stage=2\nA1=1\ntransform=translate\n",
       "Could not open lesson.tarvelo: line 1: the stage 2 is beyond the 1 factors of transform=translate"},
      {"transform=rotate\nstage=4\n", "Could not open lesson.tarvelo: line 2: the stage 4 is beyond the 3 factors of transform=rotate"},
      {"transform=spin\n",
       "Could not open lesson.tarvelo: line 1: transform 'spin' names no transformation; they are reflect, translate, "
       "rotate, halfturn, dilate, glide and reflections"},
      {"transform=Rotate\n",
       "Could not open lesson.tarvelo: line 1: transform 'Rotate' names no transformation; they are reflect, translate, "
       "rotate, halfturn, dilate, glide and reflections"},
      {"transform=rotate\ntransform=rotate\n", "Could not open lesson.tarvelo: line 2: transform is given twice, first on line 1"},
      {"angle=30\nA1=1\nangle=45\n", "Could not open lesson.tarvelo: line 3: angle is given twice, first on line 1"},
      {"V2=1\x01\n", "Could not open lesson.tarvelo: line 1: the text holds a control character"},
      {"axis=whole\n", "Could not open lesson.tarvelo: line 1: axis 'whole' is neither line nor segment"},
      {"axis=line\naxis=segment\n", "Could not open lesson.tarvelo: line 2: axis is given twice, first on line 1"},
      {"edge=on\nA1=1\nedge=off\n", "Could not open lesson.tarvelo: line 3: edge is given twice, first on line 1"},
      {"Labels=on\n",
       "Could not open lesson.tarvelo: line 1: 'Labels' is not a field; the fields are A1 A2 B1 B2 C1 C2 X1 X2 "
       "Y1 P1 P2 Q1 Q2"},
  };
  // Only the first 40 bytes are echoed on failure, which keeps the oversized case's output short.
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.bytes), c.message) << c.bytes.substr(0, 40);
  // One byte over kMaxConstructionBytes is refused and exactly kMaxConstructionBytes is taken, so
  // the limit is inclusive.
  EXPECT_EQ(Refusal(std::string(kMaxConstructionBytes, '#')), "");  // the largest file taken
}

// A panel over a 500 by 500 drawing. panel is declared after draw and host because its initializer
// takes both, and members are built in declaration order.
class Opening : public ::testing::Test {
 protected:
  void SetUp() override { draw.SetDrawSize(500, 500); }
  TDraw2D draw;
  TPanelHost host;
  TPanelLogic panel{draw, host};
};

TEST_F(Opening, StartsFromTheDefaultsAndDerivesY2OnlyForAGivenWindow) {
  // Every field is first set to another text, so the checks below can show that PutTexts puts the
  // defaults in fields the pairs leave out rather than keeping what was there.
  for (const TFieldInfo& info : Fields()) panel.Text(info.field) = "typed before";
  EXPECT_EQ(PutTexts(panel, {{TField::A1, "4"}}), std::nullopt);
  EXPECT_EQ(panel.Text(TField::A1), "4");
  EXPECT_EQ(panel.Text(TField::B1), "-2");
  // With no window field given, Y2 keeps its default text and is not derived.
  EXPECT_EQ(panel.Text(TField::Y2), "10");

  // Each PutTexts starts again from the defaults, so A1 returns to "-2" here. Giving X2 derives
  // Y2, which is then written with two decimals.
  EXPECT_EQ(PutTexts(panel, {{TField::X2, "16"}}), std::nullopt);
  EXPECT_EQ(panel.Text(TField::Y2), "20.00");
  EXPECT_EQ(panel.Text(TField::A1), "-2");

  // A window that does not read: the report of deriving Y2, which keeps its default.
  EXPECT_EQ(PutTexts(panel, {{TField::Y1, "abc"}}), "Y1: 'abc' is not a number.");
  EXPECT_EQ(panel.Text(TField::Y2), "10");
}

// The typed texts include spaces, an exponent and a non-number; the file keeps each exactly as
// typed.
TEST_F(Opening, WhatIsWrittenReadsBackToTheSamePicture) {
  const TFieldTexts typed = {{TField::A1, "0.1"}, {TField::C2, "-3.25"}, {TField::X1, "-7"},
                             {TField::X2, "1e1"}, {TField::Q1, " 2 "},   {TField::P2, "abc"}};
  ASSERT_EQ(PutTexts(panel, typed), std::nullopt);
  const std::string file = WriteConstruction(panel);
  EXPECT_EQ(file.substr(0, file.find('\n')), kConstructionHeader);
  // The header plus the 13 fields give 14 lines. Y2 is never written (checked next), and fields
  // nobody typed are still written with their defaults, such as Y1=-1 and Q2=8.
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 14);
  EXPECT_NE(file.find("\nX1=-7\nX2=1e1\nY1=-1\nP1=-3\nP2=abc\nQ1= 2 \nQ2=8\n"), std::string::npos);
  EXPECT_EQ(file.find("Y2"), std::string::npos);
  RunReported([&] { panel.Triangle(); });
  RunReported([&] { panel.Triangle(); });

  TDraw2D otherDraw;
  otherDraw.SetDrawSize(500, 500);
  TPanelLogic other(otherDraw, host);
  // The second panel is filled only from the written file, under another name.
  ASSERT_EQ(PutTexts(other, ReadConstruction(file, "saved.tarvelo")), std::nullopt);
  for (const TFieldInfo& info : Fields())
    EXPECT_EQ(other.Text(info.field), panel.Text(info.field)) << info.name;
  // IsAPressOn is given the first panel's drawing, so this asks whether the picture already shown
  // is what a press of the read-back texts draws.
  EXPECT_TRUE(IsAPressOn([&](TField f) { return other.Text(f); }, draw));
}

TEST_F(Opening, ATextWithALineBreakIsNotWritten) {
  // Assigning to Text skips PutTexts, so the panel holds a text that no file line could carry.
  panel.Text(TField::B2) = "1\n2";
  try {
    WriteConstruction(panel);
    // Reached only when WriteConstruction returns without throwing.
    FAIL() << "written";
  } catch (const EInputError& e) {
    EXPECT_STREQ(e.what(), "B2: a text with a line break cannot be kept in a construction");
  }
}

TEST(ConstructionFile, ReadsAFileAndSaysWhyOneCannotBeRead) {
  // The process id in the folder's name keeps test processes running at the same time from sharing
  // files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarvelo-construction-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.tarvelo").string(), large = (dir / "large.tarvelo").string();
  // Each temporary ofstream is closed at the end of its statement, so the bytes are on disk before
  // they are read back.
  std::ofstream(good) << "# tarvelo construction\nB2=1\n";
  std::ofstream(large) << std::string(kMaxConstructionBytes + 100, '#');
  auto refusal = [](const std::string& path) {
    try {
      ReadConstructionFile(path);
    } catch (const EInputError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(ReadConstructionFile(good), (TFieldTexts{{TField::B2, "1"}}));
  EXPECT_EQ(refusal((dir / "missing.tarvelo").string()),
            "Could not open " + (dir / "missing.tarvelo").string() + ": No such file or directory");
  // The text after the path for a missing file or a folder is the system's error text.
  EXPECT_EQ(refusal(dir.string()), "Could not open " + dir.string() + ": Is a directory");
  EXPECT_EQ(refusal(large), "Could not open " + large + ": it is larger than 64 KiB");
  // A file is a construction by its name or by its first line, as the desktop's type knows it.
  const std::string headed = (dir / "lesson").string(), other = (dir / "notes.txt").string();
  std::ofstream(headed) << "# tarvelo construction\nB2=2\n";
  std::ofstream(other) << "B2=3\n";
  EXPECT_EQ(ReadConstructionFile(headed), (TFieldTexts{{TField::B2, "2"}}));
  EXPECT_EQ(refusal(other), "Could not open " + other +
                                ": it is no construction: its name does not end in .tarvelo, and it does not "
                                "start with # tarvelo construction");
  // The second argument takes the file whatever its name and first line.
  EXPECT_EQ(ReadConstructionFile(other, true), (TFieldTexts{{TField::B2, "3"}})) << "as the render command names it";
  // The suffix is compared without regard to case, and the content is not looked at here.
  EXPECT_TRUE(IsConstruction("/a/LESSON.TARVELO", ""));
  // The header is still found after a byte order mark and before a CR LF.
  EXPECT_TRUE(IsConstruction("x", "\xEF\xBB\xBF# tarvelo construction\r\nA1=1"));
  // The name must end in .tarvelo, and the first line must be the header exactly: a header with
  // more text after it does not count.
  EXPECT_FALSE(IsConstruction("x.tarvelo.txt", "# tarvelo construction, kept"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// The same as Refusal, for ReadLink: the EInputError's message, or "" when the fragment is taken.
std::string LinkRefusal(std::string_view fragment) {
  try {
    ReadLink(fragment);
  } catch (const EInputError& e) {
    return e.what();
  }
  return "";
}

// '+' reads as a space and %XX as its byte, empty pairs such as "&&" are skipped, an empty value
// is kept, and an escaped '=' stays in the value. Markup in a value comes back as plain text.
TEST(Link, ReadsPairsAsURLSearchParamsDoes) {
  struct Case {
    std::string fragment;
    TFieldTexts texts;
  } cases[] = {
      {"", {}},
      {"&&", {}},
      {"A1=-2&X2=16", {{TField::A1, "-2"}, {TField::X2, "16"}}},
      {"Q1=+2+&P2=%2D3%2e5", {{TField::Q1, " 2 "}, {TField::P2, "-3.5"}}},
      {"B1=&C2=1e-3", {{TField::B1, ""}, {TField::C2, "1e-3"}}},
      {"A1=a%3Db&A2=%C3%A9", {{TField::A1, "a=b"}, {TField::A2, "\xC3\xA9"}}},
      {"A1=<script>alert(1)</script>", {{TField::A1, "<script>alert(1)</script>"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLink(c.fragment), c.texts) << c.fragment;
}

// A link's messages carry no position, unlike a file's. The 100 KiB fragment is reported for its
// length, not for its missing '=', so the length is checked before any pair is read. A name of 40
// characters is cut to its first 24 plus "...". The decoded " reflect" keeps its space and is
// refused, whereas a file's transform value is trimmed.
TEST(Link, RefusalsSayWhy) {
  const std::string prefix = "The link was not understood: ";
  const std::string fields = "; the fields are A1 A2 B1 B2 C1 C2 X1 X2 Y1 P1 P2 Q1 Q2";
  struct Case {
    std::string fragment;
    std::string why;
  } cases[] = {
      {std::string(100 * 1024, 'A'), "it is longer than 16 KiB"},
      {"A1", "'A1' has no '=' in it"},
      {"A1=%4", "a '%' is not followed by two hex digits"},
      {"A1=%zz1", "a '%' is not followed by two hex digits"},
      {"A1=%FF", "a text is not UTF-8"},
      {"A1=%C0%AF", "a text is not UTF-8"},
      {"A1=1%0A2", "a text holds a control character"},
      {"Z9=1", "'Z9' is not a field" + fields},
      {"a1=1", "'a1' is not a field" + fields},
      {"Y2=5", "'Y2' is derived, not typed" + fields},
      {"X1=1&X1=2", "X1 is given twice"},
      {std::string(40, 'N') + "=1", "'" + std::string(24, 'N') + "...' is not a field" + fields},
      {"A1=1&steps=1", "steps '1' is neither on nor off"},
      {"stage=2&stage=3", "stage is given twice"},
      {"stage=6", "the stage 6 is beyond the 5 factors of transform=reflect"},
      {"stage=10&transform=glide", "the stage 10 is beyond the 6 factors of transform=glide"},
      {"stage=11&transform=reflections", "the stage '11' is not a whole number from 0 to 10"},
      {"transform=+reflect", "transform ' reflect' names no transformation; they are reflect, translate, rotate, halfturn, "
                             "dilate, glide and reflections"},
      {"transform=dilate&transform=rotate", "transform is given twice"},
      {"U1=1&U1=1", "U1 is given twice"},
      {"factor=%01", "a text holds a control character"},
      {"axis=on", "axis 'on' is neither line nor segment"},
  };
  // The prefix is part of every message, so only the reason differs between cases.
  for (const Case& c : cases) EXPECT_EQ(LinkRefusal(c.fragment), prefix + c.why) << c.fragment.substr(0, 40);
}

TEST_F(Opening, AWrittenLinkReadsBackToTheSameTexts) {
  const TFieldTexts typed = {{TField::A1, "0.1"},
                             {TField::C2, "-3.25 "},
                             {TField::B1, "a&b=c+d%"},
                             {TField::Q1, "\xC3\xA9"},
                             {TField::P2, "1e+30"}};
  ASSERT_EQ(PutTexts(panel, typed), std::nullopt);
  // All 13 fields are written in a fixed order, defaults included. '&', '=', '+' and '%' are
  // escaped, so they cannot split or join pairs; a space becomes '+', and each byte of a non-ASCII
  // text becomes %XX.
  const std::string link = WriteLink(panel);
  EXPECT_EQ(
      link,
      "A1=0.1&A2=6&B1=a%26b%3Dc%2Bd%25&B2=0&C1=5&C2=-3.25+&X1=-5&X2=6&Y1=-1&P1=-3&P2=1e%2B30&Q1=%C3%A9&Q2=8");
  TDraw2D otherDraw;
  otherDraw.SetDrawSize(500, 500);
  TPanelLogic other(otherDraw, host);
  // The returned report is not checked: here only the texts are compared.
  PutTexts(other, ReadLink(link));
  for (const TFieldInfo& info : Fields()) {
    if (info.field == TField::Y2) continue;
    EXPECT_EQ(other.Text(info.field), panel.Text(info.field)) << info.name;
  }
  // A link always carries X1, X2 and Y1, so Y2 is derived with two decimals ("10.00") rather than
  // kept as the default "10".
  EXPECT_EQ(other.Text(TField::Y2), "10.00");  // a link always gives the window: Y2 is derived
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// A lesson keeps its view: written after the texts where it differs from a start's, read back the same,
// and a file or link without it leaves the view unset.
TEST_F(Opening, TheViewIsWrittenAfterTheTextsAndReadsBack) {
  // edge is set to false, which is a start's value, so the only view settings written are labels,
  // steps and stage, in that order after Q2.
  TLessonView view;
  view.labels = true;
  view.edge = false;
  view.steps = true;
  view.stage = 3;
  const std::string file = WriteConstruction(panel, view);
  EXPECT_TRUE(file.ends_with("Q2=8\nlabels=on\nsteps=on\nstage=3\n")) << file;
  const std::string link = WriteLink(panel, view);
  EXPECT_TRUE(link.ends_with("&Q2=8&labels=on&steps=on&stage=3")) << link;
  // An initializer list of two lambdas, each called as the list is built, gives the same four
  // checks to the file's reading and to the link's.
  for (const TLessonView& read : {[&] {
         TLessonView v;
         ReadConstruction(file, "lesson.tarvelo", &v);
         return v;
       }(),
                                  [&] {
                                    TLessonView v;
                                    ReadLink(link, &v);
                                    return v;
                                  }()}) {
    EXPECT_EQ(read.labels, std::optional<bool>(true));
    EXPECT_EQ(read.edge, std::nullopt);  // off, as at a start: not written
    EXPECT_EQ(read.steps, std::optional<bool>(true));
    EXPECT_EQ(read.stage, std::optional<int>(3));
  }
  // The default view writes nothing: files and links stay as they were.
  EXPECT_EQ(WriteConstruction(panel, TLessonView{}), WriteConstruction(panel));
  TLessonView none;
  ReadConstruction(WriteConstruction(panel), "old.tarvelo", &none);
  // Each optional tests as has_value, so this holds only when reading a file with no view lines
  // left all four unset.
  EXPECT_FALSE(none.labels || none.edge || none.steps || none.stage);
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// The transformation's texts travel after the 13 only where they differ from their defaults, each
// alone here, and read back as they were typed.
TEST_F(Opening, TheTransformationsTextsAreCarriedWhereTheyDiffer) {
  // For each field: the text typed, the line a file is expected to carry, and the pair a link is
  // expected to carry, where '/' becomes %2F and spaces become '+'.
  struct Case {
    TField field;
    std::string text, fileLine, linkPart;
  } cases[] = {
      {TField::Transform, "rotate", "transform=rotate", "transform=rotate"},
      {TField::Transform, "reflections", "transform=reflections", "transform=reflections"},
      {TField::Angle, "-22.5", "angle=-22.5", "angle=-22.5"},
      {TField::Factor, "1/3", "factor=1/3", "factor=1%2F3"},
      {TField::U1, " 2 ", "U1= 2 ", "U1=+2+"},
      {TField::U2, "7", "U2=7", "U2=7"},
      {TField::V1, "abc", "V1=abc", "V1=abc"},
      {TField::V2, "\xC3\xA9", "V2=\xC3\xA9", "V2=%C3%A9"},
  };
  // These are captured before any transformation text changes and are the baseline each case
  // extends by exactly one line. That holds only because each PutTexts below puts the defaults
  // back into the field set by the case before.
  const std::string plainFile = WriteConstruction(panel), plainLink = WriteLink(panel);
  for (const Case& c : cases) {
    PutTexts(panel, {{c.field, c.text}});
    TLessonView view;
    view.labels = true;
    const std::string file = WriteConstruction(panel, view), link = WriteLink(panel, view);
    // The transformation's line comes after Q2 and before the view's lines.
    EXPECT_EQ(file, plainFile + c.fileLine + "\nlabels=on\n") << c.fileLine;
    EXPECT_EQ(link, plainLink + "&" + c.linkPart + "&labels=on") << c.linkPart;
    const TFieldTexts fromFile = ReadConstruction(file, "lesson.tarvelo"), fromLink = ReadLink(link);
    // The view's line is not a pair, so the transformation's text is the last pair read.
    EXPECT_EQ(fromFile.back(), (std::pair<TField, std::string>{c.field, c.text})) << c.fileLine;
    EXPECT_EQ(fromLink.back(), (std::pair<TField, std::string>{c.field, c.text})) << c.linkPart;
    TDraw2D otherDraw;
    otherDraw.SetDrawSize(500, 500);
    TPanelLogic other(otherDraw, host);
    PutTexts(other, fromFile);
    // Walks AllFields rather than Fields, so the transformation's texts are compared along with
    // the 13.
    for (const TFieldInfo& info : AllFields()) {
      if (info.field == TField::Y2) continue;
      EXPECT_EQ(other.Text(info.field), panel.Text(info.field)) << info.name;
    }
  }
  // A default text is not written even where another is: a rotation's angle outlives a switch back to
  // the reflection, and a file without the seven opens as the reflection with their defaults.
  PutTexts(panel, {{TField::Angle, "30"}, {TField::Factor, "2"}});
  // Factor's "2" is its default and is not written, though angle=30 beside it is.
  EXPECT_EQ(WriteConstruction(panel), plainFile + "angle=30\n");
  PutTexts(panel, {{TField::Transform, "rotate"}, {TField::Angle, "30"}, {TField::V2, "9"}});
  EXPECT_EQ(WriteLink(panel), plainLink + "&transform=rotate&angle=30&V2=9");
  // Reading a file with none of the seven puts each of them back to its defaultText.
  PutTexts(panel, ReadConstruction(plainFile, "old.tarvelo"));
  for (const TFieldInfo& info : TransformFields()) EXPECT_EQ(panel.Text(info.field), info.defaultText) << info.name;
  // What the readers refuse the writers do not write.
  panel.Text(TField::Transform) = "spin";
  EXPECT_THROW(WriteConstruction(panel), EInputError);
  EXPECT_THROW(WriteLink(panel), EInputError);
  // A file's transform is a name: spaces around it go, as around a view's value.
  EXPECT_EQ(ReadConstruction("transform = halfturn \n", "lesson.tarvelo"),
            (TFieldTexts{{TField::Transform, "halfturn"}}));
}

TEST_F(Opening, TheWholeAxisAndALongChainsStageAreKept) {
  struct Case {
    std::string transform;
    int stage;
  } cases[] = {{"reflect", 5}, {"translate", 1}, {"rotate", 3}, {"halfturn", 3}, {"dilate", 3}, {"glide", 6}, {"reflections", 10}};
  // Each stage is the highest its chain takes, for example 10 for reflections and 1 for translate,
  // so both writers and both readers keep the top of every chain.
  for (const Case& c : cases) {
    PutTexts(panel, {{TField::Transform, c.transform}});
    TLessonView view;
    view.stage = c.stage;
    // wholeAxis true is written as axis=line, after the stage.
    view.wholeAxis = true;
    const std::string file = WriteConstruction(panel, view), link = WriteLink(panel, view);
    EXPECT_TRUE(file.ends_with("\nstage=" + std::to_string(c.stage) + "\naxis=line\n")) << file;
    EXPECT_TRUE(link.ends_with("&stage=" + std::to_string(c.stage) + "&axis=line")) << link;
    TLessonView fromFile, fromLink;
    ReadConstruction(file, "lesson.tarvelo", &fromFile);
    ReadLink(link, &fromLink);
    for (const TLessonView& read : {fromFile, fromLink}) {
      EXPECT_EQ(read.stage, std::optional<int>(c.stage)) << c.transform;
      EXPECT_EQ(read.wholeAxis, std::optional<bool>(true)) << c.transform;
    }
  }
  TLessonView segment;
  segment.wholeAxis = false;
  // false, the segment, is a start's value and writes nothing.
  EXPECT_EQ(WriteConstruction(panel, segment), WriteConstruction(panel));  // the segment is a start's
  TLessonView read;
  // A link that names the segment gives an explicit false, which is told apart from a view left
  // unset.
  ReadLink("axis=segment", &read);
  EXPECT_EQ(read.wholeAxis, std::optional<bool>(false));
}

}  // namespace
}  // namespace tarvelo
