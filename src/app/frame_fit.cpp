#include "app/frame_fit.h"

#include "app/placement.h"
#include "app/x11.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace tarvelo {
namespace {

QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// Borders in the screen's pixels as Qt's, each rounded up.
QMargins Logical(const QMargins& physical, qreal ratio) {
  auto up = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio - 1e-9)); };
  return {up(physical.left()), up(physical.top()), up(physical.right()), up(physical.bottom())};
}

xcb_connection_t* X11Connection() {
  // The offscreen platform offers the X11 interface too, without a connection.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11) return nullptr;
  return x11->connection();
}

}  // namespace

TFrameFit::TFrameFit(QWidget* window, QRect outer, TKeep keep)
    : QObject(window), window_(window), outer_(outer), keep_(keep) {
  window_->installEventFilter(this);
  if (xcb_connection_t* c = X11Connection()) {
    extentsAtom_ = Atom(c, "_NET_FRAME_EXTENTS");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

TFrameFit::~TFrameFit() {
  if (extentsAtom_) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TFrameFit::RequestFrame() {
  xcb_connection_t* c = X11Connection();
  if (!c) return;
  const auto window = static_cast<xcb_window_t>(window_->winId());  // created now, not yet shown
  if (SendFrameRequest(c, window)) requested_ = std::chrono::steady_clock::now();
}

void TFrameFit::BeforeFirstShow() {
  RequestFrame();
  xcb_connection_t* c = X11Connection();
  if (!c || !requested_) return;
  // A window manager answers within a millisecond or two; a busy one gets a second.
  const auto window = static_cast<xcb_window_t>(window_->winId());
  if (const std::optional<QMargins> margins =
          FrameExtents(c, window, extentsAtom_, *requested_ + std::chrono::milliseconds(1000)))
    Fit(Logical(*margins, window_->devicePixelRatioF()));
  requested_.reset();
}

void TFrameFit::SetOuterSize(QSize size) {
  if (outer_.size() == size) return;
  outer_.setSize(size);
  if (!frameSeen_) {
    // No frame known: the client takes the whole size, as at the start.
    if (keep_ == TKeep::OuterSize) window_->setFixedSize(size);
    return;
  }
  fitted_ = QMargins(-1, -1, -1, -1);
  CheckFrame();
}

bool TFrameFit::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      CheckFrame();
      break;
    case QEvent::WindowStateChange:
      // Back from the full screen: fitted again, to whatever frame it gets now.
      if (!window_->isFullScreen()) {
        fitted_ = QMargins(-1, -1, -1, -1);
        CheckFrame();
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

bool TFrameFit::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const auto window = static_cast<xcb_window_t>(window_->internalWinId());
  bool concerns = false;
  switch (event->response_type & ~0x80) {
    case XCB_REPARENT_NOTIFY: {
      const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
      concerns = reparent->window == window;
      if (concerns) unframed_ = reparent->parent == root_;
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      concerns = property->window == window && property->atom == extentsAtom_;
      break;
    }
    default:
      break;
  }
  // Qt reads the new frame when it handles the event, after this filter.
  if (concerns && window != 0) QTimer::singleShot(0, this, [this] { CheckFrame(); });
  return false;
}

void TFrameFit::CheckFrame() {
  if (window_->isFullScreen()) return;  // the screen is its frame
  const QMargins margins = unframed_ ? QMargins() : FrameMargins(*window_);
  if (!margins.isNull()) frameSeen_ = true;
  if (frameSeen_ && margins != fitted_) Fit(margins);
}

void TFrameFit::Fit(const QMargins& margins) {
  fitted_ = margins;
  // The client's own place and size, whether or not Qt knows the frame yet.
  const QSize size = keep_ == TKeep::ClientSize ? window_->size()
                                                : QSize(outer_.width() - margins.left() - margins.right(),
                                                        outer_.height() - margins.top() - margins.bottom());
  // The whole frame inside the area the screen leaves to windows, as near its place as fits. At a scale
  // Qt rounds the frame to its own pixels; the window manager's own borders, rounded up, keep every one
  // of the screen's pixels of it inside.
  QMargins reach = margins;
  if (xcb_connection_t* c = X11Connection(); c && extentsAtom_ && !unframed_) {
    const auto window = static_cast<xcb_window_t>(window_->internalWinId());
    if (const std::optional<QMargins> extents =
            window ? FrameExtents(c, window, extentsAtom_, std::chrono::steady_clock::now()) : std::nullopt)
      reach = Logical(*extents, window_->devicePixelRatioF());
  }
  QRect outer(outer_.topLeft(), size.grownBy(reach));
  if (const QScreen* screen = window_->screen()) outer = Inside(outer, screen->availableGeometry());
  const QRect client(outer.topLeft() + QPoint(reach.left(), reach.top()), size);
  // The size is fixed: the window manager offers no maximise or resize.
  if (window_->minimumSize() != size || window_->maximumSize() != size) window_->setFixedSize(size);
  if (window_->geometry() != client) window_->setGeometry(client);
}

std::optional<QMargins> FrameToCome(QWidget* window) {
  xcb_connection_t* c = X11Connection();
  if (!c) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());  // created now, not yet shown
  const auto asked = std::chrono::steady_clock::now();
  if (!SendFrameRequest(c, id)) return std::nullopt;
  const std::optional<QMargins> extents =
      FrameExtents(c, id, Atom(c, "_NET_FRAME_EXTENTS"), asked + std::chrono::milliseconds(1000));
  if (!extents) return std::nullopt;
  return Logical(*extents, window->devicePixelRatioF());
}

}  // namespace tarvelo
