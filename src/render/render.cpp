#include "render/render.h"

#include <algorithm>
#include <cctype>

#include "control_panel/construction.h"
#include "control_panel/panel_logic.h"
#include "control_panel/fault_report.h"
#include "numeric/fault.h"
#include "platform/picture_file.h"
#include "render/json.h"

namespace tarvelo {
namespace {

constexpr int kMaxPresses = 1000;

std::string JsonOrNull(const std::optional<std::string>& text) {
  return text ? JsonString(*text) : "null";
}

std::string JsonVector(const TVector3& v) {
  return "[" + JsonNumber(v.x) + ", " + JsonNumber(v.y) + ", " + JsonNumber(v.w) + "]";
}

}  // namespace

const char* RenderUsage() {
  return R"(Usage: tarvelo-render [--presses N] [--open FILE] [FIELD=TEXT ...] OUTPUT
       tarvelo-render --help | --version

Draws the tarvelo picture without a window: the control panel's defaults, with the field texts
given, Start pressed N times (default 1, at most 1000), the 500 x 500 picture written to OUTPUT.

  FIELD   one of A1 A2 B1 B2 C1 C2 X1 X2 Y1 Y2 P1 P2 Q1 Q2 (the panel's fields)
  FILE    a construction (.tarvelo) whose FIELD=TEXT lines are read first; the pairs given on
          the command line then apply on top of them
  OUTPUT  a .png, .bmp or .ppm file

When X1, X2 or Y1 is given and Y2 is not, Y2 is derived from them once, as leaving the field does
in the panel.

Prints one JSON object: "Y2" (the text of the Y2 field), "y2_fault" (null, or the report of a
failed Y2 derivation), "fault" (null, or the report that ended the last press, as the message box
shows it), "fault_detail" (null, or why that press ended, as the message box explains it), "A", "B", "C", "A1", "B1", "C1" ([x, y, w] each), "window" ([X1, X2, Y1, Y2]) and
"scale" ([ScaleX, ScaleY, OffsetX, OffsetY]); numbers read back to the same Doubles.

Exit status: 0 when the last press completed, 1 when it ended in a fault or a report (the
picture is still written), 2 for a usage error, a construction that is refused or an output
that cannot be written (nothing is written then).
)";
}

std::optional<TRenderOptions> ParseRenderArgs(const std::vector<std::string>& args, std::string& error) {
  TRenderOptions options;
  bool haveOutput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    if (arg == "--version") {
      options.version = true;
      return options;
    }
    if (arg == "--presses") {
      if (i + 1 >= args.size()) {
        error = "--presses needs a number";
        return std::nullopt;
      }
      const std::string& n = args[++i];
      const bool digits = !n.empty() && n.size() <= 4 &&
                          std::all_of(n.begin(), n.end(), [](unsigned char c) { return std::isdigit(c); });
      const int value = digits ? std::stoi(n) : 0;
      if (!digits || value < 1 || value > kMaxPresses) {
        error = "--presses takes a whole number from 1 to 1000, not '" + n + "'";
        return std::nullopt;
      }
      options.presses = value;
      continue;
    }
    if (arg == "--open") {
      if (i + 1 >= args.size()) {
        error = "--open needs a construction file";
        return std::nullopt;
      }
      if (options.construction) {
        error = "only one --open is taken";
        return std::nullopt;
      }
      options.construction = args[++i];
      continue;
    }
    const std::size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      const auto field = FieldByName(arg.substr(0, eq));
      if (!field) {
        error = "unknown field '" + arg.substr(0, eq) +
                "' (the fields are A1 A2 B1 B2 C1 C2 X1 X2 Y1 Y2 P1 P2 Q1 Q2)";
        return std::nullopt;
      }
      options.texts.emplace_back(*field, arg.substr(eq + 1));
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    if (haveOutput) {
      error = "more than one OUTPUT: '" + options.output + "' and '" + arg + "'";
      return std::nullopt;
    }
    if (!PictureFormatOf(arg)) {
      error = "OUTPUT must end in .png, .bmp or .ppm: '" + arg + "'";
      return std::nullopt;
    }
    options.output = arg;
    haveOutput = true;
  }
  if (!haveOutput) {
    error = "no OUTPUT file given";
    return std::nullopt;
  }
  return options;
}

int Render(const TRenderOptions& options, std::ostream& out, std::ostream& err) {
  TDraw2D draw;
  draw.SetDrawSize(500, 500);
  TPanelHost host;  // no windows to show or hide
  TPanelLogic panel(draw, host);

  TFieldTexts texts;
  if (options.construction) {
    try {
      texts = ReadConstructionFile(*options.construction);
    } catch (const EInputError& refused) {
      err << "tarvelo-render: " << ReportText(refused.what()) << "\n";
      return 2;
    }
  }
  texts.insert(texts.end(), options.texts.begin(), options.texts.end());
  const std::optional<std::string> y2Report = PutTexts(panel, texts);

  std::optional<std::string> pressReport;
  for (int i = 0; i < options.presses; ++i) pressReport = RunReported([&] { panel.Triangle(); });
  const std::optional<std::string> detail = pressReport ? panel.FaultDetail() : std::nullopt;

  if (const auto failure = WritePicture(draw.Bitmap, options.output, *PictureFormatOf(options.output))) {
    err << "tarvelo-render: cannot write '" << options.output << "': " << *failure << "\n";
    return 2;
  }

  out << "{\"Y2\": " << JsonString(panel.Text(TField::Y2)) << ", \"y2_fault\": " << JsonOrNull(y2Report)
      << ", \"fault\": " << JsonOrNull(pressReport) << ", \"fault_detail\": " << JsonOrNull(detail)
      << ", \"A\": " << JsonVector(draw.A)
      << ", \"B\": " << JsonVector(draw.B) << ", \"C\": " << JsonVector(draw.C)
      << ", \"A1\": " << JsonVector(draw.A1) << ", \"B1\": " << JsonVector(draw.B1)
      << ", \"C1\": " << JsonVector(draw.C1) << ", \"window\": [" << JsonNumber(draw.X1) << ", "
      << JsonNumber(draw.X2) << ", " << JsonNumber(draw.Y1) << ", " << JsonNumber(draw.Y2)
      << "], \"scale\": [" << JsonNumber(draw.ScaleX) << ", " << JsonNumber(draw.ScaleY) << ", "
      << JsonNumber(draw.OffsetX) << ", " << JsonNumber(draw.OffsetY) << "]}\n";
  return pressReport ? 1 : 0;
}

}  // namespace tarvelo
