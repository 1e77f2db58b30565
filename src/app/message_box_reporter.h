#pragma once

#include <QString>
#include <QWidget>

#include "control_panel/fault_report.h"

namespace tarvelo {

// A modal message box with an error icon and one OK button; a detail is its informative text.
class TMessageBoxReporter : public TFaultReporter {
 public:
  TMessageBoxReporter(QWidget* parent, QString title) : parent_(parent), title_(std::move(title)) {}
  void Report(const std::string& text, const std::optional<std::string>& detail) override;
  const QString& Title() const { return title_; }

 private:
  QWidget* parent_;
  QString title_;
};

}  // namespace tarvelo
