// A worksheet on paper or in a PDF, laid out on the paper itself whatever the device's resolution and
// margins: the title and a line for the student's name and the date at the top, the task where there is
// one, the picture 16.9 cm wide at a whole multiple of its pixels, the lines of text beneath it, and the
// steps under them where they fit, else on a page of their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

class QPagedPaintDevice;

namespace tarvelo {

struct TSheet {
  TBitmap picture;
  std::vector<std::string> lines;
  std::string steps;
  std::string title;
  std::string instruction;  // empty: none
};

// The device pixels per picture pixel at `dotsPerInch`: a picture pixel is 1/75 inch, so that the picture
// is 6.67 inches (16.9 cm) wide; 4 at 300 dots an inch, 16 at 1200.
int SheetScale(int dotsPerInch);

// Paints the sheet on the device (a printer, a PDF writer), from its current page on.
void PaintSheet(QPagedPaintDevice& device, const TSheet& sheet);

// Writes the sheet as an A4 PDF at 300 dots an inch; the reason where it cannot.
std::optional<std::string> WriteSheetPdf(const TSheet& sheet, const std::string& path);

}  // namespace tarvelo
