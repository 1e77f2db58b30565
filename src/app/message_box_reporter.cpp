#include "app/message_box_reporter.h"

#include <QMessageBox>

namespace tarvelo {

void TMessageBoxReporter::Report(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(text), QMessageBox::Ok, parent_);
  box.exec();
}

}  // namespace tarvelo
