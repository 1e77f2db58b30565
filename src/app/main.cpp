// tarvelo: the reflection of a triangle in a line.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>
#include <cstdio>

#include "app/program.h"
#include "version.h"

namespace {

// --help and --version are answered before the application exists, so they need no display. Qt's own
// options are left to QApplication; a FILE is opened once the windows are up, and any other option is
// ignored.
bool AnsweredOnTheCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  // Qt's options are words after a single dash (-platform, -style, -reverse): never read them as
  // bundles of one-letter options such as -h or -v.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      "Shows the reflection of a plane triangle in a line.\n\n"
      "Qt's standard options are accepted too, such as -platform NAME, -style STYLE and -display DISPLAY;\n"
      "see tarvelo(1).");
  const QCommandLineOption help({"h", "help", "?"}, "Displays this help and exits.");
  const QCommandLineOption version({"v", "version"}, "Displays the version and exits.");
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument("FILE", "A construction (.tarvelo) to open at start-up.", "[FILE]");
  (void)parser.parse(arguments);  // unknown arguments are no error here
  if (parser.isSet(version)) {
    std::printf("tarvelo %s\n", TARVELO_VERSION);
    return true;
  }
  if (parser.isSet(help)) {
    const QCoreApplication core(argc, argv);  // the help text names the program through it
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredOnTheCommandLine(argc, argv)) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(TARVELO_VERSION);
  QGuiApplication::setDesktopFileName(TARVELO_APP_ID);
  // The icon's own picture: looking it up in the icon theme would cost the start-up a tenth of its time.
  QApplication::setWindowIcon(QIcon(":/icons/" TARVELO_APP_ID ".png"));
  // Only the drawing window ends the program; the panel merely hides when closed.
  QApplication::setQuitOnLastWindowClosed(false);
  tarvelo::TProgram program(QString::fromLocal8Bit(argv[0]));
  tarvelo::TControl_Panel& panel = program.Panel();
  panel.show();
  // What is left once Qt has taken its own options: a construction to open, as a file manager passes it.
  QStringList files = QApplication::arguments().mid(1);
  files.removeIf([](const QString& a) { return a.startsWith('-'); });
  if (!files.isEmpty()) {
    QTimer::singleShot(0, &panel, [&panel, file = files.front()] { panel.Draw2D()->OpenConstruction(file); });
  }
  return QApplication::exec();
}
