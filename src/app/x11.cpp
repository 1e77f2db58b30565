/*
 * Probes an X display over xcb for what a window on it gets: the current desktop's work area and
 * the frame the window manager draws. Atom and Property each make one round trip and yield
 * XCB_ATOM_NONE or a null reply on failure. ProbeX11Screen reads the root's properties, then
 * creates a window it never maps. When WindowManagerOffers confirms support, it asks for that
 * window's frame through SendFrameRequest and polls FrameExtents until the deadline.
 */
#include "app/x11.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace tarvelo {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  // only_if_exists is 0, so the server creates the atom if none has the name; a failed request
  // leaves the reply null.
  const TReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

TReply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                          xcb_atom_t type, std::uint32_t length) {
  // length counts 32-bit units from offset 0. A property of another type comes back with no value,
  // so callers check the value length, not just the reply.
  return {xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, length), nullptr),
          &std::free};
}

bool WindowManagerOffers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  const auto onRoot = Property(c, root, check, XCB_ATOM_WINDOW, 1);
  // Exactly 4 bytes, one window id; an absent property or one of another type gives 0.
  if (!onRoot || xcb_get_property_value_length(onRoot.get()) != 4) return false;
  const xcb_window_t manager = *static_cast<xcb_window_t*>(xcb_get_property_value(onRoot.get()));
  const auto onManager = Property(c, manager, check, XCB_ATOM_WINDOW, 1);
  // The check window must name itself too before a manager is taken to be running.
  if (!onManager || xcb_get_property_value_length(onManager.get()) != 4 ||
      *static_cast<xcb_window_t*>(xcb_get_property_value(onManager.get())) != manager)
    return false;
  const auto supported = Property(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
  if (!supported) return false;
  const auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(supported.get()));
  // At most 4096 atoms are read, and count is the byte length over 4.
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  return std::find(atoms, atoms + count, wanted) != atoms + count;
}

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
  // Sent to the root with the substructure masks and no propagation; the data words stay zero, and
  // the flush sends it before polling starts.
  xcb_send_event(c, 0, geometry->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  return true;
}

std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents,
                                     std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto answer = Property(c, window, extents, XCB_ATOM_CARDINAL, 4);
    // Any length but 16 bytes counts as no answer yet; QMargins takes left, top, right, bottom, so
    // the indexes go 0, 2, 1, 3.
    if (answer && xcb_get_property_value_length(answer.get()) == 16) {
      const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
      // left, right, top, bottom
      return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                      static_cast<int>(v[3]));
    }
    // Tested after a read, so a zero wait still reads once; each read is a round trip, paced by
    // the 1 ms sleep.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::optional<TX11Screen> ProbeX11Screen(std::chrono::milliseconds wait) {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  // Disconnects on every return, including one on a connection in error.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owner(c, &xcb_disconnect);
  if (xcb_connection_has_error(c)) return std::nullopt;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) return std::nullopt;
  const xcb_screen_t& screen = *screens.data;
  TX11Screen probe{QRect(0, 0, screen.width_in_pixels, screen.height_in_pixels), QMargins()};
  // _NET_WORKAREA holds x, y, width, height for each desktop.
  std::uint32_t desktop = 0;
  if (const auto current = Property(c, screen.root, Atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
      current && xcb_get_property_value_length(current.get()) == 4)
    desktop = *static_cast<const std::uint32_t*>(xcb_get_property_value(current.get()));
  if (const auto area = Property(c, screen.root, Atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 4 * (desktop + 1));
      area && xcb_get_property_value_length(area.get()) >= static_cast<int>(16 * (desktop + 1))) {
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(area.get())) + 4 * desktop;
    const QRect work(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
    if (!work.isEmpty()) probe.available = work & probe.available;
  }
  // The frame the window manager draws, asked for a window that is never shown.
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen.root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen.root_visual, 0, nullptr);
  if (SendFrameRequest(c, window)) {
    if (const std::optional<QMargins> frame = FrameExtents(
            c, window, Atom(c, "_NET_FRAME_EXTENTS"), std::chrono::steady_clock::now() + wait))
      probe.frame = *frame;
  }
  xcb_destroy_window(c, window);
  xcb_flush(c);
  return probe;
}

}  // namespace tarvelo
