/*
 * These functions map the picture onto a screen. FitOnScreen picks a whole scale and centres the
 * picture, and PixelAt inverts that map. FitInRoom works in device pixels and prefers a whole
 * multiple when one comes close to the room.
 */
#include "interaction/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

TPoint TScreenFit::PixelAt(double x, double y) const {
  auto pixel = [this](double at, int from) {
    // For example, with k 3 and left 10, x 16.5 gives floor(6.5 / 3) = 2. The clamp keeps the cast
    // to int defined far off the screen.
    const double p = std::floor((at - from) / k);
    return static_cast<int>(std::clamp(p, -1e9, 1e9));
  };
  return {pixel(x, left), pixel(y, top)};
}

TScreenFit FitOnScreen(int width, int height, int pictureWidth, int pictureHeight) {
  TScreenFit fit;
  // For example, a 1920 x 1080 screen and a 400 x 400 picture give min(4, 2) = 2, with left 560
  // and top 140. A screen smaller than the picture still gets k 1, with a negative offset.
  fit.k = std::max(1, std::min(width / std::max(pictureWidth, 1), height / std::max(pictureHeight, 1)));
  fit.left = (width - fit.k * pictureWidth) / 2;
  fit.top = (height - fit.k * pictureHeight) / 2;
  return fit;
}

TRoomFit FitInRoom(double roomWidth, double roomHeight, double ratio, int pictureSide) {
  // A ratio that is zero, negative, NaN or infinite counts as 1.
  if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
  const double side = std::max(pictureSide, 1);
  // The room's whole device pixels, a hair over its measure: a room of exactly n device pixels, measured
  // in fractions of CSS pixels, holds them.
  auto devicePixels = [&](double room) {
    const double n = std::floor(room * ratio + 1e-6);
    return std::isfinite(n) ? std::clamp(n, 0.0, 1e7) : 0.0;
  };
  const double across = devicePixels(roomWidth), down = devicePixels(roomHeight);
  TRoomFit fit;
  // Here the scale falls below 1, k stays 0 and sharp stays false.
  if (across < side) {
    fit.scale = across / side;
    fit.cssSide = std::isfinite(roomWidth) ? std::max(roomWidth, 0.0) : 0;
    return fit;
  }
  // For example, with side 400, across 1000 and down 830, room is 830 and whole is 2. Since 800 >=
  // 796.8, k is 2. With down 850 instead, 800 < 816, so scale is 2.125 and k is 0.
  const double room = std::max(side, std::min(across, down));
  const double whole = std::floor(room / side);
  const double shown = whole * side >= room * (1 - kWholeSlack) ? whole * side : room;
  fit.k = shown == whole * side ? static_cast<int>(whole) : 0;
  fit.scale = shown / side;
  fit.cssSide = shown / ratio;
  fit.sharp = true;
  return fit;
}

}  // namespace tarvelo
