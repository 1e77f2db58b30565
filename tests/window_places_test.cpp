// Where the Practise and Steps windows stand, and how the full screen's picture fills it: the screens of
// a laptop, a projector at --scale 2 and a large screen at --scale fit, in Qt's own pixels.
#include "interaction/window_places.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

constexpr int kGap = 10;
// The frames openbox draws: the Practise window (its width fixed), and the Steps window at the size it
// wants and the least it scrolls in.
constexpr TBoxSize kPractise{584, 311};
constexpr TBoxSize kStepsWanted{560, 760}, kStepsLeast{420, 330};

struct TScreen {
  const char* name;
  TBox area;     // what the screen leaves to windows
  TBox picture;  // the drawing window's frame
  int scale;     // device pixels to one of Qt's
};
// The drawing window where the panel leaves it: at 1366 x 768; at --scale 2 on 1920 x 1080 (960 x 540);
// at --scale fit on 2560 x 1600 (3, 853 x 533).
const TScreen kScreens[] = {
    {"1366x768", {0, 0, 1366, 768}, {370, 100, 502, 521}, 1},
    {"1920x1080 at 2", {0, 0, 960, 540}, {370, 19, 502, 521}, 2},
    {"2560x1600 at fit", {0, 0, 853, 533}, {351, 12, 502, 521}, 3},
    {"2560x1600", {0, 0, 2560, 1600}, {370, 100, 502, 521}, 1},
};

// Every window beside the picture where a side has room, else all docked in the full screen: never
// over the picture, nor over each other, and inside the screen.
TEST(WindowPlaces, ThePractiseAndStepsWindowsNeverCoverThePicture) {
  for (const TScreen& s : kScreens) {
    std::vector<TBox> taken;
    bool docked = false;
    const std::pair<TBoxSize, TBoxSize> windows[] = {{kPractise, kPractise}, {kStepsWanted, kStepsLeast}};
    for (const auto& [wanted, least] : windows) {
      const std::optional<TBox> box = PlaceBeside(wanted, least, s.picture, s.area, taken, kGap);
      if (!box) {
        docked = true;
        continue;
      }
      EXPECT_FALSE(box->Meets(s.picture)) << s.name;
      EXPECT_TRUE(s.area.Holds(*box)) << s.name;
      EXPECT_GE(box->width, least.width) << s.name;
      EXPECT_GE(box->height, least.height) << s.name;
      for (const TBox& other : taken) EXPECT_FALSE(box->Meets(other)) << s.name;
      taken.push_back(*box);
    }
    if (!docked) continue;
    const TDocked dock =
        DockBeside({s.area.width, s.area.height}, {{kPractise, kPractise}, {kStepsWanted, kStepsLeast}});
    ASSERT_EQ(dock.windows.size(), 2u);
    // The picture fitted in the room's device pixels, back in Qt's.
    const TSharpFit fit = FitSharp(dock.room.width * s.scale, dock.room.height * s.scale, 500, 500);
    const TBox picture{dock.room.left + fit.left / s.scale, dock.room.top + fit.top / s.scale,
                       (fit.width + s.scale - 1) / s.scale, (fit.height + s.scale - 1) / s.scale};
    EXPECT_GE(picture.width, s.area.height / 2) << s.name << ": the picture made smaller, not tiny";
    for (const TBox& w : dock.windows) {
      EXPECT_FALSE(w.Meets(picture)) << s.name;
      EXPECT_TRUE(s.area.Holds(w)) << s.name;
    }
    EXPECT_FALSE(dock.windows[0].Meets(dock.windows[1])) << s.name;
    EXPECT_EQ(dock.windows[0].width, kPractise.width) << s.name << ": a fixed width is kept";
    EXPECT_GE(dock.windows[1].width, kStepsLeast.width) << s.name;
  }
}

TEST(WindowPlaces, BesideOnTheSideWithRoomElseNone) {
  // A 2560-wide screen: right of the picture, level with it, at the size wanted.
  EXPECT_EQ(PlaceBeside(kStepsWanted, kStepsLeast, {370, 100, 502, 521}, {0, 0, 2560, 1600}, {}, kGap),
            (TBox{882, 100, 560, 760}));
  // Narrower where the side is narrower, down to the least; a second window goes under the first.
  const TBox first{882, 0, 460, 311};
  EXPECT_EQ(PlaceBeside(kStepsWanted, kStepsLeast, {370, 0, 502, 521}, {0, 0, 1342, 768}, {first}, kGap),
            (TBox{882, 321, 460, 447}));
  // No room right, room below.
  EXPECT_EQ(PlaceBeside(kPractise, kPractise, {370, 100, 502, 521}, {0, 0, 1366, 1200}, {}, kGap),
            (TBox{370, 631, 584, 311}));
  // No side with room for the least: none.
  EXPECT_EQ(PlaceBeside(kPractise, kPractise, {370, 100, 502, 521}, {0, 0, 1366, 768}, {}, kGap),
            std::nullopt);
}

TEST(WindowPlaces, DockedWindowsShareTheScreensHeightAlike) {
  // Together taller than the screen: each keeps its least and gives up alike of the rest.
  const TDocked tall = DockBeside({1920, 1080}, {{{584, 311}, {584, 311}}, {{560, 960}, {420, 330}}});
  EXPECT_EQ(tall.room, (TBox{0, 0, 1920 - 584, 1080}));
  EXPECT_EQ(tall.windows[0], (TBox{1920 - 584, 0, 584, 311}));
  EXPECT_EQ(tall.windows[1], (TBox{1920 - 560, 311, 560, 1080 - 311}));
  // Not even the least heights fit: each its share.
  const TDocked dock = DockBeside({853, 533}, {{{584, 311}, {584, 311}}, {{560, 760}, {420, 330}}});
  EXPECT_EQ(dock.room, (TBox{0, 0, 853 - 584, 533}));
  EXPECT_EQ(dock.windows[0], (TBox{853 - 584, 0, 584, 258}));
  EXPECT_EQ(dock.windows[1], (TBox{853 - 560, 258, 560, 274}));
  // No window: the picture's room is the screen.
  EXPECT_EQ(DockBeside({1920, 1080}, {}).room, (TBox{0, 0, 1920, 1080}));
}

// The full screen's picture: as large as the room, blocks of the two whole sizes around the scale, a
// whole multiple where it comes within a few per cent; the pointer finds the block drawn.
TEST(WindowPlaces, TheFullScreenPictureFillsItsRoomSharp) {
  struct Case {
    int width, height;
    TBox picture;
    int whole;  // every block of this size; 0 where they are of two sizes
  };
  const Case cases[] = {
      {1920, 1080, {420, 0, 1080, 1080}, 0},  // 2.16: ten per cent past 2
      {2560, 1600, {480, 0, 1600, 1600}, 0},
      {1366, 768, {299, 0, 768, 768}, 0},
      {782, 768, {7, 0, 768, 768}, 0},
      {1040, 1040, {20, 20, 1000, 1000}, 2},  // 2.08: the whole 2 is near enough
      {1000, 1600, {0, 300, 1000, 1000}, 2},
      {400, 300, {-50, -100, 500, 500}, 1},  // smaller than the picture: one pixel a pixel, no less
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
    const TSharpFit fit = FitSharp(c.width, c.height, 500, 500);
    EXPECT_EQ((TBox{fit.left, fit.top, fit.width, fit.height}), c.picture) << name;
    EXPECT_EQ(fit.Whole(), c.whole) << name;
    const int least = fit.width / 500, most = (fit.width + 499) / 500;
    for (int i = 0; i < 500; ++i) {
      const int from = fit.ColumnStart(i), to = fit.ColumnStart(i + 1);
      ASSERT_TRUE(to - from == least || to - from == most) << name << " column " << i;
      // Each device column of the block, and a fraction into it, finds this picture pixel.
      for (int x = from; x < to; ++x) {
        ASSERT_EQ(fit.PixelAt(x + 0.5, fit.top + 0.5).x, i) << name << " at " << x;
        ASSERT_EQ(fit.PixelAt(fit.left, fit.RowStart(i)).y, i) << name;
      }
    }
    EXPECT_EQ(fit.ColumnStart(500), fit.left + fit.width) << name;
    EXPECT_EQ(fit.PixelAt(fit.left - 0.5, fit.top).x, -1) << name;
    EXPECT_EQ(fit.PixelAt(fit.left + fit.width, fit.top).x, 500) << name;
  }
}

}  // namespace
}  // namespace tarvelo
