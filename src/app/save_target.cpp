/*
 * Asks for the picture's file name through Qt's save dialog. It returns the path with the chosen
 * filter's format, or nothing when the path comes back empty.
 */
#include "app/save_target.h"

#include <QFileDialog>

namespace tarvelo {

std::optional<TSaveTarget::TChoice> TSaveDialog::Ask(QWidget* parent, const QString& proposedPath) {
  const QString png = "PNG (*.png)", bmp = "BMP (*.bmp)", ppm = "PPM (*.ppm)";
  QString filter = png;
  const QString path = QFileDialog::getSaveFileName(parent, "Save picture", proposedPath,
                                                    png + ";;" + bmp + ";;" + ppm, &filter);
  if (path.isEmpty()) return std::nullopt;
  // A filter other than BMP or PPM, PNG among them, maps to Png.
  const TPictureFormat format = filter == bmp   ? TPictureFormat::Bmp
                                : filter == ppm ? TPictureFormat::Ppm
                                                : TPictureFormat::Png;
  return TChoice{path, format};
}

}  // namespace tarvelo
