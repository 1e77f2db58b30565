// The drawing window's files: the picture saved, constructions opened and saved, and the folders the
// dialogs start in.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "app/draw2d_form.h"
#include "control_panel/construction.h"
#include "control_panel/fault_report.h"
#include "language/messages.h"
#include "numeric/fault.h"
#include "platform/picture_file.h"

namespace tarvelo {
namespace {

// TRANSLATORS: the file dialogs' filter of tarvelo's own files.
const TFileType kConstruction{N_("Construction files"), "tarvelo"};

// The settings scope shared by ConstructionFolder, which reads "folders/construction", and
// KeepConstructionFolder, which writes it, so a folder kept in one run is read in the next.
const char* const kOrganisation = "tarvelo";
const char* const kApplication = "tarvelo";

// The user's folder of this kind if there is one, else home.
QString StartFolder(QStandardPaths::StandardLocation location) {
  // Qt gives an empty string when it cannot find a location, and the path given need not exist
  // yet, so either case falls back to the home folder.
  const QString folder = QStandardPaths::writableLocation(location);
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// Converts to the file system's encoding for the core's std::string paths; FromLocal converts
// back, and the two are used as a pair wherever a path crosses to the core.
std::string Local(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString FromLocal(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

// The folder last used for constructions, in this run or one before; else the Documents folder.
QString ConstructionFolder(QString& kept) {
  // `kept` is the window's member, so the settings are read only while it is empty; once a folder
  // is known in this run, it is returned as it is. A stored folder that is gone gives the
  // Documents folder, or home.
  if (kept.isEmpty()) {
    kept = QSettings(kOrganisation, kApplication).value("folders/construction").toString();
    if (kept.isEmpty() || !QFileInfo(kept).isDir()) kept = StartFolder(QStandardPaths::DocumentsLocation);
  }
  return kept;
}

// A dialog's title: its command's words without the menu's dots.
QString DialogTitle(TCommand command) {
  return QString::fromStdString(MenuLabel(command, THomeKind::Page));
}

// TRANSLATORS: a file could not be written; {file} is its path, {why} the reason, a clause without a
// capital or a full stop.
std::string CouldNotSave(const std::string& file, const std::string& why) {
  return Format(Tr("Could not save {file}: {why}"), {{"file", file}, {"why", why}});
}

// Called only after the user has chosen a file, so a cancelled dialog leaves the stored folder as
// it was.
void KeepConstructionFolder(const QString& folder) {
  QSettings(kOrganisation, kApplication).setValue("folders/construction", folder);
}

}  // namespace

std::optional<TFileDialogs::TChoice> TDraw2DForm::AskSavePath(const QString& title, const QString& proposedPath,
                                                             const std::vector<TFileType>& types,
                                                             QString& folder) {
  std::optional<TFileDialogs::TChoice> choice = dialogs_->AskSave(this, title, proposedPath, types);
  if (!choice) return std::nullopt;
  // The folder is updated before the replace question, so declining to replace still moves the
  // next dialog to this folder.
  folder = QFileInfo(choice->path).absolutePath();
  // Only a name with no extension is completed: "curve", with the picture dialog's BMP filter
  // chosen, gives type 1 and so "curve.bmp". A name such as "curve.txt" is kept as typed.
  if (!HasExtension(choice->path.toStdString())) {
    choice->path += QString(".") + QString::fromLatin1(types.at(choice->type).suffix);
    // The dialog's own overwrite check saw the bare name, so the completed name is asked about
    // here; answering No cancels the whole save.
    if (QFileInfo::exists(choice->path) && !dialogs_->AskReplace(this, title, choice->path)) return std::nullopt;
  }
  return choice;
}

void TDraw2DForm::SavePicture(bool ownSize) {
  // The order matters: `choice->type` indexes this list, and its first entry is the dialog's
  // starting suffix.
  static const std::vector<TFileType> types = {{"PNG", "png"}, {"BMP", "bmp"}, {"PPM", "ppm"}};
  // Set to the Pictures folder once per run and never stored in the settings.
  if (pictureFolder_.isEmpty()) pictureFolder_ = StartFolder(QStandardPaths::PicturesLocation);
  const std::optional<TFileDialogs::TChoice> choice =
      AskSavePath(DialogTitle(TCommand::SavePicture), FromLocal(core_.ProposedPicturePath(Local(pictureFolder_))), types,
                  pictureFolder_);
  if (!choice) return;
  const std::string file = choice->path.toStdString();
  // The format comes from the file's suffix, not from the filter chosen, so a name ending in any
  // other suffix is reported below instead of written.
  const std::optional<TPictureFormat> format = PictureFormatOf(file);
  const std::optional<std::string> failure =
      format ? WritePicture(PictureToGive(ownSize), file, *format)
             : std::optional<std::string>(Tr("its name ends in none of .png, .bmp and .ppm"));
  if (failure) reporter_->Report(ReportText(CouldNotSave(file, *failure)));
}

void TDraw2DForm::OpenConstruction() {
  // The core's OpenFolder is given the kept construction folder and returns the folder the dialog
  // starts in.
  const QString folder = FromLocal(core_.OpenFolder(Local(ConstructionFolder(constructionFolder_))));
  const std::optional<QString> path = dialogs_->AskOpen(this, DialogTitle(TCommand::OpenConstruction), folder, kConstruction);
  if (!path) return;
  // The folder is kept before the file is opened, so even a file the core then fails to open sets
  // the next dialog's start.
  constructionFolder_ = QFileInfo(*path).absolutePath();
  KeepConstructionFolder(constructionFolder_);
  // The path overload is the one shared with constructions dropped on the window.
  OpenConstruction(*path);
}

void TDraw2DForm::OpenConstruction(const QString& path) {
  // KeptPath makes the path absolute and clean before the core takes it as the lesson's path.
  Show(core_.OpenConstructionFile(Local(KeptPath(path))));
}

void TDraw2DForm::SaveConstruction() {
  // The bytes are built before any dialog, so a construction the core refuses is reported without
  // asking for a name.
  std::string bytes;
  try {
    bytes = core_.ConstructionBytes();
  } catch (const EInputError& refused) {
    reporter_->Report(ReportText(refused.what()));
    return;
  }
  const QString proposed = FromLocal(core_.ProposedConstructionPath(Local(ConstructionFolder(constructionFolder_))));
  const std::optional<TFileDialogs::TChoice> choice =
      AskSavePath(DialogTitle(TCommand::SaveConstruction), proposed, {kConstruction}, constructionFolder_);
  if (!choice) return;
  KeepConstructionFolder(constructionFolder_);
  const std::string file = Local(KeptPath(choice->path));
  // The message shows the name as the dialog gave it, not the kept path.
  if (const std::optional<std::string> failure = WriteFileBytes(file, bytes)) {
    reporter_->Report(ReportText(CouldNotSave(choice->path.toStdString(), *failure)));
    return;
  }
  // Reached only after a successful write. MayEnd reads the core's Modified() after this method
  // returns to tell a finished save from a cancelled or failed one.
  Show(core_.SavedConstruction(file));
}

bool TDraw2DForm::MayEnd() {
  // No question is asked when nothing changed or when the core has no lesson path.
  if (!core_.Modified() || !core_.LessonPath()) return true;
  // The name without its last suffix: "a.b.tarvelo" gives "a.b".
  const QString lesson = QFileInfo(FromLocal(*core_.LessonPath())).completeBaseName();
  switch (dialogs_->AskUnsaved(this, messageBox_.Title(), lesson)) {
    case TFileDialogs::TUnsaved::Save:
      SaveConstruction();
      // Runs the whole save, with its dialogs; cancelling there or failing to write leaves
      // Modified() true and the program running.
      return !core_.Modified();
    case TFileDialogs::TUnsaved::Discard:
      return true;
    case TFileDialogs::TUnsaved::Cancel:
      break;
  }
  // Cancel keeps the program running; closeEvent then ignores the close.
  return false;
}

}  // namespace tarvelo
