#include "interaction/window_places.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarvelo {
namespace {

// A whole multiple this close below the filling scale is shown instead: every block the same.
constexpr double kWholeWithin = 0.05;

// The box moved the least that keeps it inside the area (its top-left corner where it is larger).
TBox Inside(TBox box, const TBox& area) {
  box.left = std::max(area.left, std::min(box.left, area.Right() - box.width));
  box.top = std::max(area.top, std::min(box.top, area.Bottom() - box.height));
  return box;
}

bool Free(const TBox& box, const TBox& picture, const TBox& area, const std::vector<TBox>& taken) {
  if (!area.Holds(box) || box.Meets(picture)) return false;
  return std::none_of(taken.begin(), taken.end(), [&](const TBox& t) { return box.Meets(t); });
}

// Where along a side the window may start: level with the picture, else just past a window that stands
// there, else at the area's start.
std::vector<int> Starts(int level, int areaStart, const std::vector<TBox>& taken, bool across, int gap) {
  std::vector<int> starts{level};
  for (const TBox& t : taken) starts.push_back((across ? t.Right() : t.Bottom()) + gap);
  starts.push_back(areaStart);
  return starts;
}

// picture pixel under device offset `at` of an axis `side` device pixels long for `count` picture
// pixels: the largest i whose block starts at or before it.
int PixelOn(double at, int side, int count) {
  const double offset = std::floor(at);
  if (!std::isfinite(offset)) return at > 0 ? count : -1;
  const double i = std::floor(((offset + 1) * count - 1) / side);
  return static_cast<int>(std::clamp(i, -1e9, 1e9));
}

}  // namespace

bool TBox::Meets(const TBox& o) const {
  return width > 0 && height > 0 && o.width > 0 && o.height > 0 && left < o.Right() && o.left < Right() &&
         top < o.Bottom() && o.top < Bottom();
}

bool TBox::Holds(const TBox& o) const {
  return o.left >= left && o.top >= top && o.Right() <= Right() && o.Bottom() <= Bottom();
}

std::optional<TBox> PlaceBeside(TBoxSize wanted, TBoxSize least, const TBox& picture, const TBox& area,
                                const std::vector<TBox>& taken, int gap) {
  least.width = std::min(least.width, wanted.width);
  least.height = std::min(least.height, wanted.height);
  const int height = std::min(wanted.height, area.height), width = std::min(wanted.width, area.width);
  // Right and left: as tall as wanted, as wide as the side leaves.
  const int rightRoom = area.Right() - (picture.Right() + gap), leftRoom = picture.left - gap - area.left;
  const int belowRoom = area.Bottom() - (picture.Bottom() + gap), aboveRoom = picture.top - gap - area.top;
  struct TSide {
    int room;
    bool across;  // beside (right, left) rather than below or above
    bool after;   // right or below
  };
  for (const TSide side : {TSide{rightRoom, true, true}, TSide{belowRoom, false, true},
                           TSide{leftRoom, true, false}, TSide{aboveRoom, false, false}}) {
    if (side.room < (side.across ? least.width : least.height) || height < least.height ||
        width < least.width)
      continue;
    TBox box;
    if (side.across) {
      box.width = std::min(width, side.room);
      box.height = height;
      box.left = side.after ? picture.Right() + gap : picture.left - gap - box.width;
    } else {
      box.width = width;
      box.height = std::min(height, side.room);
      box.top = side.after ? picture.Bottom() + gap : picture.top - gap - box.height;
    }
    for (const int start : Starts(side.across ? picture.top : picture.left,
                                  side.across ? area.top : area.left, taken, !side.across, gap)) {
      TBox at = box;
      (side.across ? at.top : at.left) = start;
      if (const TBox whole = Inside(at, area); Free(whole, picture, area, taken)) return whole;
      // Past another window that stands there, the rest of the side, down to the least.
      if (side.across) {
        at.height = std::max(least.height, std::min(at.height, area.Bottom() - at.top));
      } else {
        at.width = std::max(least.width, std::min(at.width, area.Right() - at.left));
      }
      at = Inside(at, area);
      if (Free(at, picture, area, taken)) return at;
    }
  }
  return std::nullopt;
}

TDocked DockBeside(TBoxSize screen, const std::vector<TDockedWindow>& windows) {
  TDocked docked;
  int least = 0, wanted = 0;
  std::int64_t leastTall = 0, wantedTall = 0;
  for (const TDockedWindow& w : windows) {
    least = std::max(least, w.least.width);
    wanted = std::max(wanted, w.wanted.width);
    leastTall += std::max(w.least.height, 0);
    wantedTall += std::max(w.wanted.height, w.least.height);
  }
  const int column = windows.empty() ? 0
                                     : std::clamp(std::min(wanted, screen.width - screen.height), least,
                                                  std::max(screen.width, 0));
  docked.room = {0, 0, screen.width - column, screen.height};
  // What each gives up of its wanted height beyond its least, alike.
  const std::int64_t spare = std::max<std::int64_t>(screen.height - leastTall, 0),
                     over = wantedTall - leastTall;
  int top = 0;
  for (const TDockedWindow& w : windows) {
    const int extra = std::max(w.wanted.height - w.least.height, 0);
    // Where not even the least heights fit, each its share of the screen.
    const int height =
        leastTall > screen.height
            ? static_cast<int>(std::max(w.least.height, 0) *
                               static_cast<std::int64_t>(std::max(screen.height, 0)) / leastTall)
            : std::max(w.least.height, 0) +
                  (wantedTall <= screen.height || over <= 0 ? extra : static_cast<int>(extra * spare / over));
    const int width = std::clamp(column, w.least.width, std::max(w.wanted.width, w.least.width));
    docked.windows.push_back({screen.width - width, top, width, height});
    top += height;
  }
  return docked;
}

int TSharpFit::ColumnStart(int i) const {
  return left + static_cast<int>(static_cast<std::int64_t>(i) * width / pictureWidth);
}

int TSharpFit::RowStart(int j) const {
  return top + static_cast<int>(static_cast<std::int64_t>(j) * height / pictureHeight);
}

TPoint TSharpFit::PixelAt(double x, double y) const {
  return {PixelOn(x - left, width, pictureWidth), PixelOn(y - top, height, pictureHeight)};
}

int TSharpFit::Whole() const {
  return width % pictureWidth == 0 && height % pictureHeight == 0 &&
                 width / pictureWidth == height / pictureHeight
             ? width / pictureWidth
             : 0;
}

TSharpFit FitSharp(int roomWidth, int roomHeight, int pictureWidth, int pictureHeight) {
  TSharpFit fit;
  fit.pictureWidth = std::max(pictureWidth, 1);
  fit.pictureHeight = std::max(pictureHeight, 1);
  const double s = std::min(static_cast<double>(roomWidth) / fit.pictureWidth,
                            static_cast<double>(roomHeight) / fit.pictureHeight);
  const int k = static_cast<int>(std::floor(std::max(s, 1.0)));
  if (s <= 1 || k >= s * (1 - kWholeWithin)) {
    fit.width = k * fit.pictureWidth;
    fit.height = k * fit.pictureHeight;
  } else {
    // Never a hair past the room: the block edges are whole device pixels.
    fit.width = std::min(roomWidth, static_cast<int>(std::floor(s * fit.pictureWidth)));
    fit.height = std::min(roomHeight, static_cast<int>(std::floor(s * fit.pictureHeight)));
  }
  fit.left = (roomWidth - fit.width) / 2;
  fit.top = (roomHeight - fit.height) / 2;
  return fit;
}

}  // namespace tarvelo
