// Writes the glyph table: every character the picture's texts can hold (tick numbers, the scale label and
// its exponent, the points' labels), drawn alone by Qt in the picture's font, so that a build without Qt
// composes the same pixels. It refuses when composing would not give Qt's pixels for some pair of them.
//   make_glyph_table OUTPUT
#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/glyph_table.h"
#include "platform/qt_text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_glyph_table OUTPUT\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  tarvelo::TQtText cells;
  const std::string alphabet(tarvelo::kGlyphAlphabet);
  // Every pair of neighbours the picture's texts can have.
  std::vector<std::string> pairs = {"*1", "10", "  ", "A1", "B1", "C1"};
  for (char a : std::string("-0123456789"))
    for (char b : std::string("0123456789")) pairs.push_back({a, b});
  for (const std::string& pair : pairs) {
    if (!cells.Composable(pair)) {
      std::fprintf(stderr, "make_glyph_table: '%s' does not compose as Qt draws it\n", pair.c_str());
      return 1;
    }
  }
  std::ofstream out(argv[1]);
  out << "// Made by make_glyph_table from " << tarvelo::TTextCells::FontFamily() << " at "
      << tarvelo::TTextCells::kFontPixelSize << " pixels as Qt draws it. Do not edit.\n";
  out << "constexpr int kGlyphHeight = " << cells.Height() << ";\n";
  out << "const TGlyphRecord kGlyphRecords[] = {\n";
  for (char c : alphabet) {
    const tarvelo::TQtText::TGlyphPicture glyph = cells.GlyphPicture(static_cast<unsigned char>(c));
    out << "    {'" << c << "', " << glyph.advance << ", {";
    for (std::size_t i = 0; i < glyph.pixels.size(); ++i)
      out << (i ? ", " : "") << "{" << glyph.pixels[i].first << ", " << glyph.pixels[i].second << "}";
    out << "}},\n";
  }
  out << "};\n";
  return out ? 0 : 1;
}
