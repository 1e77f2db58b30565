#include "app/frame_fit.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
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

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const TReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

TReply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                          xcb_atom_t type, std::uint32_t length) {
  return {xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, length), nullptr),
          &std::free};
}

// A window manager is running when the window named on the root by _NET_SUPPORTING_WM_CHECK names itself.
bool WindowManagerOffers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  const auto onRoot = Property(c, root, check, XCB_ATOM_WINDOW, 1);
  if (!onRoot || xcb_get_property_value_length(onRoot.get()) != 4) return false;
  const xcb_window_t manager = *static_cast<xcb_window_t*>(xcb_get_property_value(onRoot.get()));
  const auto onManager = Property(c, manager, check, XCB_ATOM_WINDOW, 1);
  if (!onManager || xcb_get_property_value_length(onManager.get()) != 4 ||
      *static_cast<xcb_window_t*>(xcb_get_property_value(onManager.get())) != manager)
    return false;
  const auto supported = Property(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
  if (!supported) return false;
  const auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(supported.get()));
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// Asks the window manager for the frame it will draw around a window that is not mapped yet. It answers
// with a property of the window once it has read the request; returns whether it was asked.
bool SendFrameRequest(xcb_connection_t* c, xcb_window_t window) {
  const TReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
  if (!geometry) return false;
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  if (request == XCB_ATOM_NONE || !WindowManagerOffers(c, geometry->root, request)) return false;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  xcb_send_event(c, 0, geometry->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  return true;
}

// The answer to SendFrameRequest: _NET_FRAME_EXTENTS as left, top, right and bottom borders, waited for
// until `deadline`.
std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents,
                                     std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto answer = Property(c, window, extents, XCB_ATOM_CARDINAL, 4);
    if (answer && xcb_get_property_value_length(answer.get()) == 16) {
      const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
      // left, right, top, bottom
      return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                      static_cast<int>(v[3]));
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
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
    Fit(*margins);
  requested_.reset();
}

bool TFrameFit::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      CheckFrame();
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
  const QRect client(outer_.topLeft() + QPoint(margins.left(), margins.top()), size);
  // The size is fixed: the window manager offers no maximise or resize.
  if (window_->minimumSize() != size || window_->maximumSize() != size) window_->setFixedSize(size);
  if (window_->geometry() != client) window_->setGeometry(client);
}

}  // namespace tarvelo
