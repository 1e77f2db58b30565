// What the GUI tests share: the real panel and drawing window, driven with real events, and what they
// read off them. On the offscreen platform under CTest, and on a real X server with and without a window
// manager under scripts/test (TARVELO_WINDOW_MANAGER names the one that runs there).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTest>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/picture_file.h"

// Test failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace tarvelo {

using Rgb = std::array<int, 3>;

inline const QRect kPanelFrame(81, 101, 289, 224);
inline const QPoint kDrawFrameTopLeft(370, 100);

inline bool UnderAWindowManager() {
  return std::getenv("TARVELO_WINDOW_MANAGER") != nullptr;
}

inline QMargins Frame(const QWidget& w) {
  const QRect f = w.frameGeometry(), c = w.geometry();
  return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

// Where both windows stand as designed: the panel's outer frame, the drawing window's outer top-left
// corner and its 500 x 500 client.
inline bool WindowsInPlace(QWidget& panel, QWidget& draw) {
  return panel.frameGeometry() == kPanelFrame && draw.frameGeometry().topLeft() == kDrawFrameTopLeft &&
         draw.size() == QSize(500, 500);
}

// The outer frame as the X server and the window manager have it, independent of what Qt believes: the
// client's absolute position and size (xwininfo) widened by _NET_FRAME_EXTENTS (xprop) while a window
// manager has reparented it into a frame.
inline QRect FrameOnTheServer(const QWidget& w) {
  auto run = [](const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  };
  const QString id = QString::number(w.winId());
  const QString info = run("xwininfo", {"-id", id}) + run("xwininfo", {"-tree", "-id", id});
  auto field = [&](const char* name) {
    const auto m = QRegularExpression(QString(name) + R"(:\s+(-?\d+))").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  };
  QRect frame(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
              field("Height"));
  if (info.contains(QRegularExpression(R"(Parent window id: \S+ \(the root window\))"))) return frame;
  const auto m = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))")
                     .match(run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
  if (m.hasMatch())
    frame.adjust(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                 m.captured(4).toInt());
  return frame;
}

// A file's bytes, none when it cannot be read.
inline QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the picture's pixels.
inline QImage Picture(const TDraw2D& d) {
  return QImage(d.Bitmap.Bits(), d.Width(), d.Height(), d.Bitmap.BytesPerLine(), QImage::Format_BGR888)
      .copy();
}

// What xprop says of a property of a window on the X server.
inline QString XProperty(const QWidget& w, const char* property) {
  QProcess p;
  p.start("xprop", {"-id", QString::number(w.winId()), property});
  p.waitForFinished(10000);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

inline constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kTeal{0, 160, 160}, kBlue{0, 0, 200},
    kPurple{160, 0, 160};

// Answers the file dialogs with a name given in advance ("" for a cancel) and keeps what they were asked.
class TFixedDialogs : public TFileDialogs {
 public:
  std::optional<TChoice> AskSave(QWidget*, const QString& title, const QString& proposedPath,
                                 const std::vector<TFileType>&) override {
    titles << title;
    proposed << proposedPath;
    if (path.isEmpty()) return std::nullopt;
    return TChoice{path, type};
  }
  std::optional<QString> AskOpen(QWidget*, const QString& title, const QString& folder,
                                 const TFileType&) override {
    titles << title;
    proposed << folder;
    if (path.isEmpty()) return std::nullopt;
    return path;
  }
  bool AskReplace(QWidget*, const QString&, const QString& file) override {
    replaceAsked << file;
    return replace;
  }
  // "Print to PDF" into `path`, on the page tarvelo-render --sheet writes: A4 at 300 dots an inch, half
  // an inch all round.
  bool AskPrint(QWidget*, const QString& title, QPrinter& printer) override {
    titles << title;
    if (path.isEmpty()) return false;
    // As the dialog's Print to file leaves it: the program's printer, its resolution and margins as they
    // were, writing a PDF.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  }
  TUnsaved AskUnsaved(QWidget*, const QString& title, const QString& lesson) override {
    unsavedAsked << title + ": " + lesson;
    return unsaved;
  }
  QString path;
  std::size_t type = 0;
  bool replace = false;
  TUnsaved unsaved = TUnsaved::Cancel;
  QStringList titles, proposed, replaceAsked, unsavedAsked;
};

// A menu's actions and those of its submenus, each submenu's after its own entry.
inline QList<QAction*> AllActions(const QMenu& menu) {
  QList<QAction*> all;
  for (QAction* action : menu.actions()) {
    all << action;
    if (action->menu()) all << AllActions(*action->menu());
  }
  return all;
}

// Opens the context menu as `open` does, and hands it to `use` while it is open.
inline void WithMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& use) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      poll.stop();
      seen = true;
      use(*menu);
      menu->close();
    }
  });
  poll.start();
  open();  // an event sent here returns once the menu has closed; one from xdotool comes later
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 5000)) << "no menu opened";
}

// The right button at a pixel of the picture, or the Menu key: from the X server itself where there is
// one (xdotool, as a user's hand), else as the event the platform sends for them.
inline void OpenMenuWith(TDraw2DForm& form, bool key, QPoint at) {
  if (QGuiApplication::platformName() == "xcb") {
    const QString window = QString::number(form.winId());
    QProcess::startDetached("xdotool", key ? QStringList{"key", "--window", window, "Menu"}
                                           : QStringList{"mousemove", "--window", window, QString::number(at.x()),
                                                         QString::number(at.y()), "click", "3"});
    return;
  }
  QContextMenuEvent event(key ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, at,
                          form.Image1->mapToGlobal(at));
  QCoreApplication::sendEvent(form.Image1, &event);
}

class TRecorder : public TFaultReporter {
 public:
  void Report(const std::string& text, const std::optional<std::string>& detail) override {
    texts.push_back(text);
    details.push_back(detail);
  }
  std::vector<std::string> texts;
  std::vector<std::optional<std::string>> details;
};

class Gui : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<TProgram>(QCoreApplication::arguments().at(0));
    panel = &program->Panel();
    panel->SetReporter(&recorder);
    panel->show();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    QCoreApplication::processEvents();
  }
  void TearDown() override { program.reset(); }

  TEdit* Edit(TField f) { return panel->Edit(f); }
  const TDraw2D& Draw() { return panel->Draw2D()->Draw(); }
  Rgb Pixel(int x, int y) {
    const std::uint8_t* p = Draw().Bitmap.ScanLine(y) + 3 * x;
    return {p[2], p[1], p[0]};
  }
  std::set<std::pair<int, int>> PixelsOf(Rgb colour) {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 500; ++x)
        if (Pixel(x, y) == colour) s.insert({x, y});
    return s;
  }
  // Types a new text into a field the way a user does: focus, select all, type.
  void Type(TField f, const QString& text) {
    Edit(f)->setFocus(Qt::TabFocusReason);
    Edit(f)->selectAll();
    QTest::keyClicks(Edit(f), text);
  }
  void Leave() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
  void PressStart() {
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  // The drawing window as the active window, as after a click into it: its shortcuts then work.
  void ActivateDrawingWindow() {
    panel->Draw2D()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel->Draw2D()));
  }

  TRecorder recorder;
  std::unique_ptr<TProgram> program;
  TControl_Panel* panel = nullptr;
};

}  // namespace tarvelo
