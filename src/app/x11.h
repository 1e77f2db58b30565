// The few X11 requests the windows make of the window manager and the screen, on an xcb connection.
#pragma once

#include <xcb/xcb.h>
#include <QMargins>
#include <QRect>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace tarvelo {

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name);
TReply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                          xcb_atom_t type, std::uint32_t length);
// A window manager is running when the window named on the root by _NET_SUPPORTING_WM_CHECK names itself,
// and it offers `wanted` when _NET_SUPPORTED lists it.
bool WindowManagerOffers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted);
// Asks the window manager for the frame it will draw around a window that is not mapped yet. It answers
// with a property of the window once it has read the request; returns whether it was asked.
bool SendFrameRequest(xcb_connection_t* c, xcb_window_t window);
// The answer to SendFrameRequest: _NET_FRAME_EXTENTS as left, top, right and bottom borders, waited for
// until `deadline`.
std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents,
                                     std::chrono::steady_clock::time_point deadline);

// What a window on the first screen of an X display gets: the area the window manager leaves to windows
// (_NET_WORKAREA of the current desktop, else the whole screen) and the frame it draws, in the display's
// own pixels.
struct TX11Screen {
  QRect available;
  QMargins frame;
};
// Asks the display named by DISPLAY; nothing without one. Waits for the window manager's answer up to
// `wait`.
std::optional<TX11Screen> ProbeX11Screen(std::chrono::milliseconds wait);

}  // namespace tarvelo
