/*
 * Reports a fault in a modal critical box over parent_; exec blocks until the user presses OK.
 */
#include "app/message_box_reporter.h"

#include <QMessageBox>

namespace tarvelo {

void TMessageBoxReporter::Report(const std::string& text, const std::optional<std::string>& detail) {
  QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(text), QMessageBox::Ok, parent_);
  // Without a detail the box shows only the text.
  if (detail) box.setInformativeText(QString::fromStdString(*detail));
  box.exec();
}

}  // namespace tarvelo
