// The drawing window's printing: the worksheet through the print dialog.
#include <QPrinter>

#include "app/draw2d_form.h"
#include "platform/sheet.h"

namespace tarvelo {

void TDraw2DForm::PrintWorksheet(bool blank) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(QString::fromStdString(core_.Title()));
  const TCommand command = blank ? TCommand::PrintBlank : TCommand::Print;
  if (!dialogs_->AskPrint(this, QString::fromStdString(MenuLabel(command, THomeKind::Page)), printer)) return;
  const TWorksheet sheet = core_.Worksheet(blank);
  PaintSheet(printer, sheet);
}

}  // namespace tarvelo
