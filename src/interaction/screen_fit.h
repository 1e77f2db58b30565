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
// the largest square of whole device pixels that fits, each picture pixel a block of about `scale`
// device pixels (drawn by the nearest pixel, so that every block is the floor or the ceiling of it), or
// a whole multiple `k` where one comes within kWholeSlack of the room, so that every block is the same.
// Where the room is too short but wide enough, the picture keeps one device pixel a pixel (the page
// scrolls); where not even one device pixel a picture pixel fits across, it is shown as wide as the room,
// smoothly (`sharp` false).
struct TRoomFit {
  int k = 0;            // the whole multiple shown, 0 where the scale is not whole
  double scale = 0;     // device pixels a picture pixel
  double cssSide = 0;   // the picture's side in CSS pixels
  bool sharp = false;   // each picture pixel at least one device pixel: shown by the nearest pixel
};
inline constexpr double kWholeSlack = 0.04;
TRoomFit FitInRoom(double roomWidth, double roomHeight, double ratio, int pictureSide);

}  // namespace tarvelo
