// The Practise and Steps windows never cover the picture: beside it where the screen has room, else
// docked beside it in the full-screen view, the picture made smaller to leave them room.
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "app/draw2d_form.h"
#include "app/frame_fit.h"
#include "interaction/window_places.h"

namespace tarvelo {
namespace {

constexpr int kGap = 10;  // between windows that stand side by side

TBox BoxOf(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

QRect RectOf(const TBox& b) {
  return {b.left, b.top, b.width, b.height};
}

QMargins Margins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The frame the window has or will get: its own once framed, else what the window manager says it will
// draw, else the drawing window's.
QMargins FrameOf(QWidget& window, const QWidget& drawing) {
  if (!Margins(window).isNull()) return Margins(window);
  if (const std::optional<QMargins> coming = FrameToCome(&window)) return *coming;
  return drawing.isFullScreen() ? QMargins() : Margins(drawing);
}

// On X11 the window stays above the drawing window, full screen too, as a dialog above its owner: the
// window manager is told that it belongs to it. Qt says so only for dialogs and tools, and takes it back
// each time it shows the window: told once the window is shown.
void KeepAbove(QWidget& window, QWidget& drawing) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) return;
  const auto owner = static_cast<xcb_window_t>(drawing.winId());
  xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
  xcb_flush(x11->connection());
}

}  // namespace

bool TDraw2DForm::StandBeside(QWidget& window, QSize wanted, QSize least, bool mayDock) {
  QTimer::singleShot(0, &window, [this, &window] {
    if (window.isVisible()) KeepAbove(window, *this);
  });
  const QMargins margins = FrameOf(window, *this);
  if (isFullScreen()) {
    window.resize(wanted);
    QTimer::singleShot(0, this, [this] { DockWindows(); });
    return true;
  }
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return false;
  std::vector<TBox> taken;
  for (QWidget* other : {static_cast<QWidget*>(Steps), static_cast<QWidget*>(Practise)})
    if (other && other != &window && other->isVisible()) taken.push_back(BoxOf(other->frameGeometry()));
  const QSize grown = wanted.grownBy(margins), leastGrown = least.grownBy(margins);
  if (const std::optional<TBox> box =
          PlaceBeside({grown.width(), grown.height()}, {leastGrown.width(), leastGrown.height()},
                      BoxOf(frameGeometry()), BoxOf(screen->availableGeometry()), taken, kGap)) {
    window.setGeometry(RectOf(*box).marginsRemoved(margins));
    return true;
  }
  if (!mayDock) return false;
  window.resize(wanted);
  // Once the window being shown is mapped: the window manager then stacks it above the full screen.
  QTimer::singleShot(0, this, [this] {
    Show(core_.SetFullScreen(true));
    FollowFullScreen();
  });
  return true;
}

void TDraw2DForm::DockWindows() {
  if (!isFullScreen()) return;
  std::vector<QWidget*> windows;
  std::vector<TDockedWindow> sizes;
  std::vector<QMargins> frames;
  for (QWidget* window : {static_cast<QWidget*>(Practise), static_cast<QWidget*>(Steps)}) {
    if (!window || !window->isVisible()) continue;
    const QMargins margins = FrameOf(*window, *this);
    const QSize outer = window->size().grownBy(margins);
    const QSize least = window->minimumSizeHint()
                            .expandedTo(window->minimumSize())
                            .boundedTo(window->size())
                            .grownBy(margins);
    windows.push_back(window);
    frames.push_back(margins);
    sizes.push_back({{outer.width(), outer.height()}, {least.width(), least.height()}});
  }
  // The screen's, not the window's, which may still be its place before the full screen.
  const QRect screen = this->screen() ? this->screen()->geometry() : geometry();
  const TDocked docked = DockBeside({screen.width(), screen.height()}, sizes);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    QWidget* window = windows[i];
    if (std::none_of(docked_.begin(), docked_.end(), [window](const auto& d) { return d.first == window; }))
      docked_.emplace_back(window, window->frameGeometry());
    window->setGeometry(RectOf(docked.windows[i]).translated(screen.topLeft()).marginsRemoved(frames[i]));
    KeepAbove(*window, *this);
    window->raise();
  }
  Image1->SetRoom(windows.empty() ? QRect() : RectOf(docked.room));
}

}  // namespace tarvelo
