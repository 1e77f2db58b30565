// A worksheet for a class: the picture as the lesson shows it, the texts of the construction beneath it
// and, where the steps are shown, the steps; or the same without the mirror image, for students to
// construct it by hand.
#pragma once

#include <string>
#include <vector>

#include "control_panel/history.h"
#include "control_panel/steps_text.h"
#include "platform/bitmap.h"

namespace tarvelo {

struct TWorksheetView {
  bool labels = false, edge = false, steps = false;
  int stage = 0;
  TNumbers numbers = TNumbers::Exact;
  int presses = 1;  // the picture's presses: from the second on its axes are two pixels wide
};

struct TWorksheet {
  TBitmap picture;                 // 500 x 500, the stage and the labels drawn in
  std::vector<std::string> lines;  // the construction, and the images once a press completed
  std::string steps;               // empty unless the steps are shown
};

// Presses the texts anew in a drawing of its own; `blank` leaves out the purple image, its labels, the
// images' coordinates and their lines in the steps.
TWorksheet MakeWorksheet(const TTexts& texts, const TWorksheetView& view, bool blank);

}  // namespace tarvelo
