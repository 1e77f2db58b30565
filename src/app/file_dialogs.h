// Where saving and opening get a file's name: Qt's file dialogs, or whatever a test puts in their place.
#pragma once

#include <QString>

class QPrinter;
#include <optional>
#include <vector>

class QWidget;

namespace tarvelo {

// One kind of file a dialog offers: "PNG" and its suffix "png".
struct TFileType {
  const char* name;  // in English, translated where shown
  const char* suffix;
};

// A path as the lesson and the recent files keep it: absolute and clean, so that one file is one entry
// and an entry names the same file whatever folder the program is started from.
QString KeptPath(const QString& path);

class TFileDialogs {
 public:
  enum class TUnsaved { Save, Discard, Cancel };
  struct TChoice {
    QString path;
    std::size_t type;  // the index of the type chosen in the dialog: the suffix a bare name gets
  };
  virtual ~TFileDialogs() = default;
  // The name to save under, the first type chosen to begin with. Nothing when the user cancels.
  virtual std::optional<TChoice> AskSave(QWidget* parent, const QString& title, const QString& proposedPath,
                                         const std::vector<TFileType>& types) = 0;
  // The file to open, starting in a folder. Nothing when the user cancels.
  virtual std::optional<QString> AskOpen(QWidget* parent, const QString& title, const QString& folder,
                                         const TFileType& type) = 0;
  // Whether to replace a file that exists, for a name completed after the dialog had asked about it.
  virtual bool AskReplace(QWidget* parent, const QString& title, const QString& path) = 0;
  // The printer to print on, set up by the user (Qt's dialog offers "Print to PDF"). False: cancelled.
  virtual bool AskPrint(QWidget* parent, const QString& title, QPrinter& printer) = 0;
  // Before the program ends with changes to a lesson not saved: save them, discard them, or go on.
  virtual TUnsaved AskUnsaved(QWidget* parent, const QString& title, const QString& lesson) = 0;
};

// Qt's dialogs. The save dialog adds the chosen type's suffix to a bare name itself, so that its
// question before replacing a file is about the file that is written.
class TQtFileDialogs : public TFileDialogs {
 public:
  std::optional<TChoice> AskSave(QWidget* parent, const QString& title, const QString& proposedPath,
                                 const std::vector<TFileType>& types) override;
  std::optional<QString> AskOpen(QWidget* parent, const QString& title, const QString& folder,
                                 const TFileType& type) override;
  bool AskReplace(QWidget* parent, const QString& title, const QString& path) override;
  bool AskPrint(QWidget* parent, const QString& title, QPrinter& printer) override;
  TUnsaved AskUnsaved(QWidget* parent, const QString& title, const QString& lesson) override;
};

}  // namespace tarvelo
