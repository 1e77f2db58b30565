// A worksheet on paper or in a PDF: the picture at a whole multiple of its pixels, at least 12 cm wide,
// the lines of text beneath it, and the steps under them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

class QPagedPaintDevice;

namespace tarvelo {

struct TSheet {
  const TBitmap& picture;
  const std::vector<std::string>& lines;
  const std::string& steps;
};

// The device pixels per picture pixel on a page of `width` x `height` device pixels: the largest whole
// number that fits the width and two thirds of the height (at 300 dots an inch on A4, 4: 16.9 cm wide).
int SheetScale(int width, int height);

// Paints the sheet on one page of the device (a printer, a PDF writer).
void PaintSheet(QPagedPaintDevice& device, const TSheet& sheet);

// Writes the sheet as a one-page A4 PDF at 300 dots an inch; the reason where it cannot.
std::optional<std::string> WriteSheetPdf(const TSheet& sheet, const std::string& path);

}  // namespace tarvelo
