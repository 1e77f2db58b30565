// Where saving the picture gets the file's name: the save dialog, or whatever a test puts in its place.
#pragma once

#include <QString>
#include <optional>

#include "platform/picture_file.h"

class QWidget;

namespace tarvelo {

class TSaveTarget {
 public:
  struct TChoice {
    QString path;
    TPictureFormat chosenFormat;  // the dialog's filter: the extension a name without one gets
  };
  virtual ~TSaveTarget() = default;
  // Nothing when the user cancels.
  virtual std::optional<TChoice> Ask(QWidget* parent, const QString& proposedPath) = 0;
};

// Qt's save dialog, titled "Save picture", with the filters PNG (the default), BMP and PPM.
class TSaveDialog : public TSaveTarget {
 public:
  std::optional<TChoice> Ask(QWidget* parent, const QString& proposedPath) override;
};

}  // namespace tarvelo
