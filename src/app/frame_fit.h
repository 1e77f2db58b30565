// Keeps a top-level window's outer frame where it was designed, inside the area its screen leaves to
// windows (moved the least that fits where the designed place does not). The window manager draws the frame and
// tells its size only once it has framed the window, which can be well after the first show, and it may
// change it later: each time the frame it reports changes, the window is fitted again. Without a window
// manager there is no frame and the client takes the whole designed size.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <chrono>
#include <cstdint>
#include <optional>

class QWidget;

namespace tarvelo {

class TFrameFit : public QObject, public QAbstractNativeEventFilter {
 public:
  enum class TKeep {
    OuterSize,   // the outer frame has the designed size; the client gets what the frame leaves
    ClientSize,  // the client keeps its size; only the frame's top-left corner is designed
  };

  TFrameFit(QWidget* window, QRect outer, TKeep keep);
  ~TFrameFit() override;

  // Just before the first show: asks a window manager that offers it (_NET_REQUEST_FRAME_EXTENTS) for the
  // frame it will draw and fits the window to it, so that it appears at its final size. The answer is
  // waited for up to a second. Returns at once on a platform other than X11 or without such a window
  // manager. (The native window is made here: made earlier, at the size before the fit, it is mapped
  // at that size first under openbox.)
  void BeforeFirstShow();
  // The designed outer size changes (a panel that shows more fields): fitted again at its place.
  void SetOuterSize(QSize size);

 protected:
  // Qt's own events that come with a new frame: the first show, a move or resize.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // On X11 a frame can also change without any of those: the window manager starts or stops (the
  // window is reparented) or draws another frame (its _NET_FRAME_EXTENTS changes).
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void RequestFrame();
  void CheckFrame();
  void Fit(const QMargins& margins);

  QWidget* window_;
  QRect outer_;
  TKeep keep_;
  QMargins fitted_;
  // Whether Qt has reported a frame; until then no frame may only mean that it is not known yet.
  bool frameSeen_ = false;
  std::uint32_t extentsAtom_ = 0;  // _NET_FRAME_EXTENTS, where the window runs on X11
  std::optional<std::chrono::steady_clock::time_point> requested_;  // when the frame was asked for
  std::uint32_t root_ = 0;
  // The window was last reparented to the root: no window manager frames it. A window manager that
  // stops may leave its last _NET_FRAME_EXTENTS behind, which Qt would still report.
  bool unframed_ = false;
};

// The frame the window manager will draw around a window not shown yet, where it says so (on X11 with a
// window manager that offers _NET_REQUEST_FRAME_EXTENTS), waited for up to a second.
std::optional<QMargins> FrameToCome(QWidget* window);

}  // namespace tarvelo
