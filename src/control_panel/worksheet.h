// A worksheet for a class: a title with the lesson's name and a line for the student's name and the
// date, the picture as the lesson shows it, the texts of the construction beneath it and, where the
// steps are shown, the steps; or the same without the mirror image and with the task, for students to
// construct it by hand.
#pragma once

#include <string>
#include <vector>

#include "control_panel/history.h"
#include "control_panel/steps_text.h"
#include "language/messages.h"
#include "platform/bitmap.h"
#include "platform/sheet.h"

namespace tarvelo {

struct TWorksheetView {
  bool labels = false, edge = false, steps = false;
  bool lines = false;      // the construction lines
  bool wholeAxis = false;  // each axis drawn across the picture
  std::string lessonPath;  // the lesson's file, whose name titles the sheet; empty where there is none
  int stage = 0;
  TNumbers numbers = TNumbers::Exact;
  int presses = 1;  // the picture's presses: from the second on its axes are two pixels wide
};

// The picture 500 x 500, the stage, the labels and the construction lines drawn in; the lines the
// construction, and the images once a press completed; the steps empty unless they are shown; the
// title the lesson's name, or "Tarvelo"; the instruction the task of the sheet without the image.
struct TWorksheet : TSheet {};

// The task the sheet without the image sets.
inline constexpr const char* kBlankSheetTask =
    N_("Construct the mirror image A1, B1, C1 of the triangle ABC in the axis PQ.");

// Presses the texts anew in a drawing of its own; `blank` leaves out the purple image, the stage, the
// construction lines, the image's labels, the images' coordinates and their lines in the steps, and
// sets the task instead.
TWorksheet MakeWorksheet(const TTexts& texts, const TWorksheetView& view, bool blank);

}  // namespace tarvelo
