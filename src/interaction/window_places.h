// Where the program's own windows (the exercise, the steps) stand so that they never cover the picture:
// beside it where the screen has room, else docked in a column of the full-screen view, the picture
// then fitted into what the column leaves. And how the picture fills a full screen at any scale, sharp.
#pragma once

#include <optional>
#include <vector>

#include "draw2d/draw2d.h"

namespace tarvelo {

struct TBox {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }  // one past the last column
  int Bottom() const { return top + height; }
  bool Meets(const TBox& other) const;  // whether they share a pixel
  bool Holds(const TBox& other) const;  // whether the other lies wholly inside
  friend bool operator==(const TBox&, const TBox&) = default;
};

struct TBoxSize {
  int width = 0, height = 0;
};

// A window beside the picture: of the `wanted` size where that fits, else narrower or shorter down to
// `least` (its contents scroll), inside `area`, `gap` away from the picture and from every box `taken`
// by another window, which it never meets. Right of the picture first, then below, left and above.
// None where no side has room for `least`.
std::optional<TBox> PlaceBeside(TBoxSize wanted, TBoxSize least, const TBox& picture, const TBox& area,
                                const std::vector<TBox>& taken, int gap);

// The full screen with windows docked in it: one column at the screen's right edge, the windows one
// under another, each at most its `wanted` size and at least its `least`: the column as wide as the widest
// least, wider up to the widest wanted while the picture keeps a square room; where they are taller
// together than the screen, each gives up alike of what it wants beyond its least. The picture's room is
// the rest of the screen.
struct TDockedWindow {
  TBoxSize wanted, least;
};
struct TDocked {
  TBox room;
  std::vector<TBox> windows;
};
TDocked DockBeside(TBoxSize screen, const std::vector<TDockedWindow>& windows);

// The picture as large as a room of device pixels lets it be, centred: each picture pixel a block of
// ⌊s⌋ or ⌈s⌉ device pixels for the scale s that fills the room, or the whole multiple below s where that
// comes within a few per cent of it (every block the same). Never below one device pixel a pixel.
struct TSharpFit {
  int left = 0, top = 0;      // where the picture starts
  int width = 0, height = 0;  // its size on the screen
  int pictureWidth = 1, pictureHeight = 1;
  // The first device column of picture column `i` (i = pictureWidth: one past the last), and rows alike.
  int ColumnStart(int i) const;
  int RowStart(int j) const;
  // The picture pixel whose block holds a point of the room (fractions of a device pixel count as the pixel).
  TPoint PixelAt(double x, double y) const;
  // The whole multiple shown, where every block has the same size; 0 where they differ.
  int Whole() const;
};
TSharpFit FitSharp(int roomWidth, int roomHeight, int pictureWidth, int pictureHeight);

}  // namespace tarvelo
