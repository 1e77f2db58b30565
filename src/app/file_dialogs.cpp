/*
 * Qt's dialogs behind TFileDialogs, along with KeptPath. AskSave builds its filters from the types
 * in their given order, so a filter's place in that list is the type index returned in TChoice.
 * The dialog's default suffix follows whichever filter is selected. Each question gives nothing,
 * false or Cancel when its dialog is not accepted.
 */
#include "app/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStringList>

#include "language/messages.h"

namespace tarvelo {
namespace {

// In the form "name (*.suffix)", with the name translated; AskSave later finds the chosen filter
// by matching this exact text.
QString Filter(const TFileType& type) {
  return QString("%1 (*.%2)").arg(QString::fromUtf8(Tr(type.name)), QString::fromLatin1(type.suffix));
}

}  // namespace

QString KeptPath(const QString& path) {
  // Relative paths resolve against the current folder, and cleanPath drops "." and ".." parts:
  // "/a/./b/../c.tarvelo" gives "/a/c.tarvelo".
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::optional<TFileDialogs::TChoice> TQtFileDialogs::AskSave(QWidget* parent, const QString& title,
                                                             const QString& proposedPath,
                                                             const std::vector<TFileType>& types) {
  QStringList filters;
  for (const TFileType& type : types) filters << Filter(type);
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  // The proposed path is split into the folder the dialog opens in and the file name it
  // preselects.
  dialog.setDirectory(QFileInfo(proposedPath).absolutePath());
  dialog.selectFile(QFileInfo(proposedPath).fileName());
  // `types` must not be empty: its first entry gives the starting suffix.
  dialog.setDefaultSuffix(QString::fromLatin1(types.front().suffix));
  // Keeps the default suffix in step with the filter picked; the lambda's reference captures live
  // only while exec runs.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const qsizetype chosen = filters.indexOf(filter);
    if (chosen >= 0) dialog.setDefaultSuffix(QString::fromLatin1(types[static_cast<std::size_t>(chosen)].suffix));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // A filter text not found in the list falls back to the first type.
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  return TChoice{dialog.selectedFiles().front(), chosen >= 0 ? static_cast<std::size_t>(chosen) : 0};
}

std::optional<QString> TQtFileDialogs::AskOpen(QWidget* parent, const QString& title, const QString& folder,
                                               const TFileType& type) {
  // The construction type is listed first, so it is the starting filter; an empty result means the
  // user cancelled.
  const QString path = QFileDialog::getOpenFileName(parent, title, folder, Filter(type) + ";;" +
                                                      // TRANSLATORS: the file dialogs' filter of every file.
                                                      QString::fromUtf8(Tr("All files")) + " (*)");
  if (path.isEmpty()) return std::nullopt;
  return path;
}

bool TQtFileDialogs::AskReplace(QWidget* parent, const QString& title, const QString& path) {
  // No is the default button, so pressing Enter does not replace the file.
  return QMessageBox::question(parent, title,
                               // TRANSLATORS: {file} is the file's path.
                               QString::fromStdString(Format(Tr("{file} already exists.\nDo you want to replace it?"),
                                                             {{"file", path.toStdString()}})),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TQtFileDialogs::AskPrint(QWidget* parent, const QString& title, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(title);
  return dialog.exec() == QDialog::Accepted;
}

TFileDialogs::TUnsaved TQtFileDialogs::AskUnsaved(QWidget* parent, const QString& title, const QString& lesson) {
  // TRANSLATORS: {lesson} is the construction's name, its file's name without ".tarvelo".
  const std::string question =
      Format(Tr("Do you want to save the changes to {lesson}?"), {{"lesson", lesson.toStdString()}});
  QMessageBox box(QMessageBox::Question, title, QString::fromStdString(question),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setInformativeText(QString::fromUtf8(Tr("Your changes will be lost if you do not save them.")));
  box.setDefaultButton(QMessageBox::Save);
  // Escape, like closing the box, comes out as Cancel below.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return TUnsaved::Save;
    case QMessageBox::Discard:
      return TUnsaved::Discard;
    // Cancel covers any result other than Save or Discard.
    default:
      return TUnsaved::Cancel;
  }
}

}  // namespace tarvelo
