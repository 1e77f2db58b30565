#include "interaction/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

TPoint TScreenFit::PixelAt(double x, double y) const {
  auto pixel = [this](double at, int from) {
    const double p = std::floor((at - from) / k);
    return static_cast<int>(std::clamp(p, -1e9, 1e9));
  };
  return {pixel(x, left), pixel(y, top)};
}

TScreenFit FitOnScreen(int width, int height, int pictureWidth, int pictureHeight) {
  TScreenFit fit;
  fit.k = std::max(1, std::min(width / std::max(pictureWidth, 1), height / std::max(pictureHeight, 1)));
  fit.left = (width - fit.k * pictureWidth) / 2;
  fit.top = (height - fit.k * pictureHeight) / 2;
  return fit;
}

TRoomFit FitInRoom(double roomWidth, double roomHeight, double ratio, int pictureSide) {
  if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
  const double side = std::max(pictureSide, 1);
  // A hair over the room's device pixels: a room of exactly k pictures, measured in fractions, fits them.
  auto fitting = [&](double room) {
    const double n = std::floor((room * ratio + 1e-6) / side);
    return std::isfinite(n) ? static_cast<int>(std::clamp(n, -1.0, 1e6)) : 0;
  };
  const int across = fitting(roomWidth), down = fitting(roomHeight);
  TRoomFit fit;
  fit.k = across >= 1 ? std::max(1, std::min(across, down)) : 0;
  fit.cssSide = fit.k ? side * fit.k / ratio : roomWidth;
  return fit;
}

}  // namespace tarvelo
