// How the picture stands on a screen: the full screen's whole multiple, and the page's room.
#pragma once

#include "draw2d/draw2d.h"

namespace tarvelo {

// How the picture stands on a screen, in the screen's own pixels: each of its pixels a k x k block, its
// top-left corner at (left, top).
struct TScreenFit {
  int k = 1;
  int left = 0, top = 0;
  // The picture pixel under a point of the screen (fractions of a screen pixel count as the pixel).
  TPoint PixelAt(double x, double y) const;
};
// Full screen: the largest whole multiple of the picture that fits, centred.
TScreenFit FitOnScreen(int width, int height, int pictureWidth, int pictureHeight);

// The picture in a room of a page, measured in CSS pixels on a screen of `ratio` device pixels to one:
// each picture pixel a block of `k` device pixels, the largest whole number for which the picture fits
// (at least 1 where it fits across at all), and its side in CSS pixels. Where not even one device pixel a
// picture pixel fits across, k is 0 and the picture is shown as wide as the room.
struct TRoomFit {
  int k = 0;
  double cssSide = 0;
};
TRoomFit FitInRoom(double roomWidth, double roomHeight, double ratio, int pictureSide);

}  // namespace tarvelo
