// The headless command: the panel's defaults, the texts given, the Y2 derivation where leaving a field
// would run it, N presses of Start, and the picture written to a file.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "control_panel/fields.h"
#include "control_panel/lesson_view.h"
#include "geometry/geometry.h"

namespace tarvelo {

struct TRenderOptions {
  int presses = 1;
  std::vector<std::pair<TField, std::string>> texts;
  std::optional<std::string> construction;  // --open FILE: read before the texts are applied
  int stage = 0;            // --stage K: the triangle after the first K factors, in grey
  bool stageGiven = false;  // a --stage wins over a lesson's stage
  TLessonView view;         // labels=on, edge=on, stage=K among the pairs: over the file's, under the flags
  bool labels = false;      // --labels
  bool edgeLines = false;   // --edge-lines: lines drawn up to the picture's edge
  int scale = 1;            // --scale K: every pixel a K x K block
  std::optional<std::string> stepsText;  // --steps-text FILE: the steps as Copy as text gives them
  std::optional<std::string> sheet;      // --sheet FILE: the worksheet as a PDF
  bool sheetBlank = false;               // --sheet-blank: without the mirror image
  std::optional<std::uint64_t> exercise;  // --exercise SEED: print the exercise's JSON, draw nothing
  int level = 1;                          // --level L of the exercise
  std::optional<TTransform> transform;    // --transform T: an exercise of that kind
  std::optional<std::string> answer;      // --answer X1,Y1,...: check it
  int count = 1;                          // --count N: the exercises of N numbers from SEED on
  bool constructionLines = false;         // --construction-lines
  std::string output;
  bool help = false;
  bool version = false;
};

// Reads the command line (without the program name). A usage error yields nothing and a message.
std::optional<TRenderOptions> ParseRenderArgs(const std::vector<std::string>& args, std::string& error);

const char* RenderUsage();

// Runs the presses, writes the picture and prints the JSON summary. Returns the exit status: 0 when the
// last press completed, 1 when it ended in a fault or a report, 2 when the construction is refused or
// the picture cannot be written.
int Render(const TRenderOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tarvelo
