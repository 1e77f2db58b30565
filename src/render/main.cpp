// tarvelo-render: the picture of the Start action without any window.
#include <QGuiApplication>
#include <QString>
#include <iostream>
#include <string>
#include <vector>

#include "render/render.h"
#include "version.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// Outside a desktop session (CI, ssh, cron: where a headless command runs) Qt notes at start-up that
// XDG_RUNTIME_DIR is not set and which folder it takes instead. That is no fault of the command, and a
// command that succeeded prints nothing on stderr; everything else Qt says still goes there.
void QuietOutsideASession(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = tarvelo::ParseRenderArgs(args, error);
  if (!options) {
    std::cerr << "tarvelo-render: " << error << "\n\n" << tarvelo::RenderUsage();
    return 2;
  }
  if (options->help) {
    std::cout << tarvelo::RenderUsage();
    return 0;
  }
  if (options->version) {
    std::cout << "tarvelo-render " << TARVELO_VERSION << "\n";
    return 0;
  }
  // Headless always: the fonts need a GUI application, not a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qtHandler = qInstallMessageHandler(QuietOutsideASession);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  return tarvelo::Render(*options, std::cout, std::cerr);
}
