// tarvelo: the reflection of a triangle in a line.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/language.h"
#include "app/placement.h"
#include "app/program.h"
#include "app/x11.h"
#include "version.h"

namespace {

// What the command line asks before the application exists: an answer (--help, --version, or a
// --scale that cannot be used) with the exit status, or the scale of every window.
struct TStart {
  std::optional<int> exitStatus;
  int scale = 1;
};

// Whether Qt will show its windows on X: on no other platform can the screen be asked before Qt starts.
bool OnX11(const QStringList& arguments) {
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "-platform" || arguments[i] == "--platform") return arguments[i + 1].startsWith("xcb");
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  return (platform.isEmpty() || platform.startsWith("xcb")) && !qgetenv("DISPLAY").isEmpty();
}

// The largest whole scale up to `wanted` whose windows fit the screen, with their frames; a lowered one is
// said on standard error unless the user asked for the largest that fits. The scale must be chosen before
// Qt starts, so the X display is asked directly; elsewhere the scale stands as asked (and 'fit' is 1).
int ScaleThatFits(int wanted, bool fit, const QStringList& arguments) {
  const std::optional<tarvelo::TX11Screen> screen =
      OnX11(arguments) ? tarvelo::ProbeX11Screen(std::chrono::milliseconds(500)) : std::nullopt;
  if (!screen) return fit ? 1 : wanted;
  const int k = tarvelo::LargestFittingScale(wanted, QSize(500, 500), screen->frame, QSize(289, 224),
                                             screen->available.size());
  if (k < wanted && !fit)
    std::fprintf(stderr, "tarvelo: the windows at --scale %d do not fit the screen (%dx%d free); starting at --scale %d\n",
                 wanted, screen->available.width(), screen->available.height(), k);
  return k;
}

// --help and --version are answered before the application exists, so they need no display, and so is
// --scale, which Qt must know before it starts. Qt's own options are left to QApplication; a FILE is
// opened once the windows are up, and any other option is ignored.
TStart ReadCommandLine(int argc, char** argv) {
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
  const QCommandLineOption scale("scale",
                                 "Shows every window K times as large (K = 1 to 4), the picture crisp; a K "
                                 "whose windows do not fit the screen is lowered to one that does, and "
                                 "'fit' takes the largest that fits.",
                                 "K");
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(scale);
  parser.addPositionalArgument("FILE", "A construction (.tarvelo) to open at start-up.", "[FILE]");
  (void)parser.parse(arguments);  // unknown arguments are no error here
  if (parser.isSet(version)) {
    std::printf("tarvelo %s\n", TARVELO_VERSION);
    return {0};
  }
  if (parser.isSet(help)) {
    const QCoreApplication core(argc, argv);  // the help text names the program through it
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    return {0};
  }
  TStart start;
  if (parser.isSet(scale)) {
    const QString k = parser.value(scale);
    const bool fit = k == "fit";
    if (!fit && (k.size() != 1 || k[0] < '1' || k[0] > '4')) {
      std::fprintf(stderr, "tarvelo: --scale takes a whole number from 1 to 4 or 'fit', not '%s'\n",
                   k.toLocal8Bit().constData());
      return {2};
    }
    start.scale = fit ? 4 : k[0].digitValue();
    if (start.scale > 1) start.scale = ScaleThatFits(start.scale, fit, arguments);
  }
  return start;
}

// The construction to open: the first argument Qt left that is neither an option nor --scale's value.
std::optional<QString> FileToOpen() {
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--scale" || arguments[i] == "-scale") {
      ++i;
    } else if (!arguments[i].startsWith('-')) {
      return arguments[i];
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const TStart start = ReadCommandLine(argc, argv);
  if (start.exitStatus) return *start.exitStatus;
  // Qt's own scale factor, for a projector: it scales every window, and the picture by whole pixels.
  if (start.scale > 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(start.scale));
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(TARVELO_VERSION);
  QGuiApplication::setDesktopFileName(TARVELO_APP_ID);
  // The icon's own picture: looking it up in the icon theme would cost the start-up a tenth of its time.
  QApplication::setWindowIcon(QIcon(":/icons/" TARVELO_APP_ID ".png"));
  // Only the drawing window ends the program; the panel merely hides when closed.
  QApplication::setQuitOnLastWindowClosed(false);
  // The user's choice of language kept from a run before, else the environment's.
  tarvelo::UseDesktopLanguage(tarvelo::StartLanguage(tarvelo::KeptLanguage(), tarvelo::EnvironmentLanguages()));
  tarvelo::TProgram program(QString::fromLocal8Bit(argv[0]));
  tarvelo::TControl_Panel& panel = program.Panel();
  panel.show();
  // What is left once Qt has taken its own options: a construction to open, as a file manager passes it.
  if (const std::optional<QString> file = FileToOpen()) {
    QTimer::singleShot(0, &panel, [&panel, path = *file] { panel.Draw2D()->OpenConstruction(path); });
  }
  return QApplication::exec();
}
