// Where the windows stand, as rectangles: the places a teacher's screens call for.
#include "app/placement.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

const QRect kLaptop(0, 0, 1366, 768);
const QRect kPanel(81, 101, 369, 323);
const QRect kDrawing(370, 100, 510, 532);

TEST(Placement, PanelAndDrawingKeepTheirDesignWhereItFitsAndMoveTogetherElse) {
  struct Case {
    QRect area, panel, drawing;
  };
  const Case cases[] = {
      {kLaptop, kPanel, kDrawing},
      // An 800 × 600 screen: both move left together, the drawing window's foot to the area's.
      {QRect(0, 0, 800, 600), kPanel.translated(-80, -32), kDrawing.translated(-80, -32)},
      // A panel along the left edge leaves less room: the group moves right of it.
      {QRect(100, 0, 1266, 768), kPanel.translated(19, 0), kDrawing.translated(19, 0)},
  };
  for (const Case& c : cases) {
    const auto [panel, drawing] = PlacePanelAndDrawing(kPanel, kDrawing, c.area);
    EXPECT_EQ(panel, c.panel) << c.area.width();
    EXPECT_EQ(drawing, c.drawing) << c.area.width();
  }
  // Too big to stand together: each by itself, each inside.
  const QRect big = kDrawing.adjusted(0, 0, 500, 500);
  const auto [panel, drawing] = PlacePanelAndDrawing(kPanel, big, QRect(0, 0, 1100, 1080));
  EXPECT_TRUE(QRect(0, 0, 1100, 1080).contains(panel));
  EXPECT_TRUE(QRect(0, 0, 1100, 1080).contains(drawing));
}

TEST(Placement, TheLargestScaleWhoseWindowsFit) {
  const QSize client(510, 510);
  const QMargins frame(1, 22, 1, 1);
  const QSize panel(369, 323);
  EXPECT_EQ(LargestFittingScale(2, client, frame, panel, QSize(1920, 1040)), 1);  // 1020 + 23 > 1040
  EXPECT_EQ(LargestFittingScale(4, client, frame, panel, QSize(2560, 1560)), 3);
  EXPECT_EQ(LargestFittingScale(2, client, frame, panel, QSize(2560, 1560)), 2);
  EXPECT_EQ(LargestFittingScale(3, client, frame, panel, QSize(1366, 768)), 1);
}

}  // namespace
}  // namespace tarvelo
