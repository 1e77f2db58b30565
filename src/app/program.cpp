#include "app/program.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include "app/file_dialogs.h"
#include "app/language.h"
#include "control_panel/fault_report.h"
#include "language/messages.h"

namespace tarvelo {

namespace {

// What the program keeps between runs: the folder constructions were last opened or saved in, and the
// recent ones (~/.config/tarvelo/tarvelo.conf, or under XDG_CONFIG_HOME).
QSettings Settings() {
  return QSettings("tarvelo", "tarvelo");
}

}  // namespace

TProgram::TProgram(const QString& programPath)
    : core_(*this),
      drawWindow_(core_, *this, QString::fromStdString(ApplicationTitle(programPath.toStdString()))),
      panel_(core_, *this, drawWindow_, programPath) {
  std::vector<std::string> recent;
  for (const QString& path : Settings().value("recent").toStringList()) {
    keptRecent_.push_back(QFile::encodeName(path).toStdString());
    // A relative entry, as older runs kept a path typed on the command line, names another file from
    // another folder: it cannot be resolved safely and is left out (and out of the settings at the
    // next refresh).
    if (QDir::isRelativePath(path)) continue;
    recent.push_back(QFile::encodeName(KeptPath(path)).toStdString());
  }
  core_.SetRecent(recent);
  const int numbers = Settings().value("steps/numbers", 0).toInt();
  if (numbers >= 0 && numbers <= 2) core_.SetNumbers(static_cast<TNumbers>(numbers));
  keptNumbers_ = core_.View().numbers;
}

// The windows are hidden while the program is whole: a field that loses the focus as its window goes
// is still answered by the core and shown, which it could not be once the windows are being taken apart.
TProgram::~TProgram() {
  panel_.hide();
  drawWindow_.hide();
}

void TProgram::Refresh() {
  const QString title = QString::fromStdString(core_.Title());
  if (drawWindow_.windowTitle() != title) drawWindow_.setWindowTitle(title);
  if (core_.View().numbers != keptNumbers_) {
    keptNumbers_ = core_.View().numbers;
    Settings().setValue("steps/numbers", static_cast<int>(keptNumbers_));
  }
  if (core_.Recent() != keptRecent_) {
    keptRecent_ = core_.Recent();
    QStringList paths;
    for (const std::string& path : keptRecent_) paths << QFile::decodeName(path.c_str());
    Settings().setValue("recent", paths);
  }
}

void TProgram::LanguageChanged() {
  panel_.ShowLanguage();
  drawWindow_.ShowLanguage();
  KeepLanguage(CurrentLanguage());
}

void TProgram::ShowDrawWindow() {
  if (drawWindow_.isMinimized()) {
    drawWindow_.showNormal();
    drawWindow_.raise();
  } else if (!drawWindow_.isVisible()) {
    drawWindow_.show();
  }
}

void TProgram::HideDrawWindow() {
  drawWindow_.hide();
}

void TProgram::CarryOut(TCommand command) {
  if (command == TCommand::ShowPanel) {
    panel_.ShowAgain();
  } else {
    drawWindow_.CarryOut(command);
  }
}

}  // namespace tarvelo
